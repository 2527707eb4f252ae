#!/usr/bin/env bash
# Regenerates every asset of the game from its generators under tools/assets/: pictures, particle
# files, sounds, then the scene files (which check that every picture they name exists).
# Same bytes on every run on the same machine.
set -euo pipefail
cd "$(dirname "$0")/.."
python3 tools/assets/build_pictures.py
if [ -f tools/assets/make_particles.py ]; then python3 tools/assets/make_particles.py; fi
if [ -f tools/assets/make_sounds.py ]; then python3 tools/assets/make_sounds.py; fi
python3 tools/assets/build_scenes.py
python3 tools/assets/build_menus.py
python3 tools/assets/build_breakfast.py
python3 tools/assets/build_icons.py
python3 tools/assets/build_dressup.py
python3 tools/assets/build_makeup.py
python3 tools/assets/build_firstdate.py
python3 tools/assets/build_carwashing.py
python3 tools/assets/build_overlays.py
python3 tools/assets/build_pickingitem.py
python3 tools/assets/build_highschool.py
python3 tools/assets/build_classroom.py
python3 tools/assets/build_facespa.py
python3 tools/assets/build_hairstyling.py
