# The phone build's libraries, compiled from the pinned source releases that the Android Gradle
# build fetched and checked (android/app/native-sources.gradle) into BW_THIRD_PARTY_DIR. They stand
# in for the Debian packages of the desktop build under the same target names.
set(BW_THIRD_PARTY_DIR "" CACHE PATH "Folder holding the unpacked source releases")
if(NOT IS_DIRECTORY "${BW_THIRD_PARTY_DIR}")
  message(FATAL_ERROR "BW_THIRD_PARTY_DIR must name the unpacked sources (the Gradle build sets it)")
endif()

set(BUILD_SHARED_LIBS OFF)
# SDL itself is a shared library: SDL's Java activity loads libSDL2.so before the game.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/SDL2-2.26.5 third_party/SDL2 EXCLUDE_FROM_ALL)

# Pictures are PNG only, read by the bundled decoder.
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2IMAGE_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_INSTALL OFF CACHE BOOL "" FORCE)
foreach(format AVIF JPG JXL TIF WEBP)
  set(SDL2IMAGE_${format} OFF CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${BW_THIRD_PARTY_DIR}/SDL2_image-2.8.2 third_party/SDL2_image EXCLUDE_FROM_ALL)

# Sounds are MP3 only, decoded by the bundled dr_mp3.
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_INSTALL OFF CACHE BOOL "" FORCE)
foreach(codec CMD FLAC GME MOD MIDI OPUS VORBIS WAVPACK)
  set(SDL2MIXER_${codec} OFF CACHE BOOL "" FORCE)
endforeach()
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_DRMP3 ON CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3_MPG123 OFF CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/SDL2_mixer-2.6.3 third_party/SDL2_mixer EXCLUDE_FROM_ALL)

set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_HARFBUZZ OFF CACHE BOOL "" FORCE)
set(SDL2TTF_SAMPLES OFF CACHE BOOL "" FORCE)
set(SDL2TTF_INSTALL OFF CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/SDL2_ttf-2.22.0 third_party/SDL2_ttf EXCLUDE_FROM_ALL)

set(JANSSON_BUILD_DOCS OFF CACHE BOOL "" FORCE)
set(JANSSON_EXAMPLES OFF CACHE BOOL "" FORCE)
set(JANSSON_WITHOUT_TESTS ON CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/jansson-2.14 third_party/jansson EXCLUDE_FROM_ALL)

# HTTPS through mbed TLS, checked against the phone's own certificate store.
set(ENABLE_PROGRAMS OFF CACHE BOOL "" FORCE)
set(ENABLE_TESTING OFF CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/mbedtls-3.3.0 third_party/mbedtls EXCLUDE_FROM_ALL)
set(MBEDTLS_INCLUDE_DIRS ${BW_THIRD_PARTY_DIR}/mbedtls-3.3.0/include)
set(MBEDTLS_LIBRARY mbedtls)
set(MBEDX509_LIBRARY mbedx509)
set(MBEDCRYPTO_LIBRARY mbedcrypto)
set(CURL_USE_MBEDTLS ON CACHE BOOL "" FORCE)
set(CURL_USE_OPENSSL OFF CACHE BOOL "" FORCE)
set(CURL_CA_PATH /system/etc/security/cacerts CACHE STRING "" FORCE)
set(CURL_CA_BUNDLE none CACHE STRING "" FORCE)
set(HTTP_ONLY ON CACHE BOOL "" FORCE)
set(BUILD_CURL_EXE OFF CACHE BOOL "" FORCE)
set(BUILD_TESTING OFF CACHE BOOL "" FORCE)
set(CURL_ZLIB OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBPSL OFF CACHE BOOL "" FORCE)
set(CURL_USE_LIBSSH2 OFF CACHE BOOL "" FORCE)
add_subdirectory(${BW_THIRD_PARTY_DIR}/curl-8.5.0 third_party/curl EXCLUDE_FROM_ALL)

# The names the desktop build's packages give these libraries.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_LINK_LIBRARIES
             SDL2 SDL2_image SDL2_mixer SDL2_ttf)
add_library(PkgConfig::JANSSON INTERFACE IMPORTED)
set_property(TARGET PkgConfig::JANSSON PROPERTY INTERFACE_LINK_LIBRARIES jansson)
# curl's own build names its library CURL::libcurl already.

# jni.h comes with the NDK's system headers.
set(JNI_FOUND TRUE)
set(JNI_INCLUDE_DIRS "")
