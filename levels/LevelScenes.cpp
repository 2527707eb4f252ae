/*
 * Turns a level index into a scene by handing over to the createScene() of the matching level
 * class.
 */
#include "levels/LevelScenes.h"

#include "base/Log.h"
#include "levels/GamePlaySceneBreakFast.h"
#include "levels/GamePlaySceneCarWashing.h"
#include "levels/GamePlaySceneClassRoom.h"
#include "levels/GamePlaySceneDressUp.h"
#include "levels/GamePlaySceneFaceSpa.h"
#include "levels/GamePlaySceneFirstDate.h"
#include "levels/GamePlaySceneHairStyling.h"
#include "levels/GamePlaySceneHighSchool.h"
#include "levels/GamePlaySceneMakeUp.h"
#include "levels/GamePlayScenePickingItem.h"

bw::Scene* createLevelScene(int levelIndex) {
  // The cases repeat the order of the Level enum by hand, so moving a level there means moving its
  // case here: index 3 has to give FaceSpa as long as Level::FaceSpa is 3.
  switch (levelIndex) {
    case 0:
      return GamePlaySceneBreakFast::createScene();
    case 1:
      return GamePlaySceneDressUp::createScene();
    case 2:
      return GamePlaySceneHighSchool::createScene();
    case 3:
      return GamePlaySceneFaceSpa::createScene();
    case 4:
      return GamePlaySceneMakeUp::createScene();
    case 5:
      return GamePlaySceneHairStyling::createScene();
    case 6:
      return GamePlaySceneClassRoom::createScene();
    case 7:
      return GamePlaySceneCarWashing::createScene();
    case 8:
      return GamePlayScenePickingItem::createScene();
    case 9:
      return GamePlaySceneFirstDate::createScene();
    default:
      // The last level's next index, -1, would end up here too, so callers have to expect null.
      bw::log("no level of index %d", levelIndex);
      return nullptr;
  }
}
