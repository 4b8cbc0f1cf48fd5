// The world-map layout editor's scene built headless: pages laid out from their records, edited and saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/WorldMapDecoData.h"
#include "core/WorldMapStageData.h"
#include "editor/EditorScenes.h"
#include "editor/WorldMapEditorScroll.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Json.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Each test opens the editor scene without a window, lays out a page, changes or saves it, and
// compares the JSON written under a temporary output folder with the records it came from. The
// input is the shipped content unless UseRes has put a folder of its own in place. UseRes has to
// come before Open, because page 0_0 is already laid out when Open returns. The editor keeps its
// objects in two pools, one for decorations and one for stage buttons, and hides those it does not
// need, so the helpers look at active objects rather than at pool sizes.
class WorldMapEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App::Reset();
    Screen::SetSize(kEditorWindowWidth, kEditorWindowHeight);
    RegisterEditorScenes();
    // The output folder is a process-wide setting, so the old one is kept here for TearDown to put
    // back; otherwise later tests would write into this test's folder.
    oldOut = Paths::outDir();
    Paths::SetOutDir(out.path());
  }
  void TearDown() override {
    App::Reset();
    Paths::SetOutDir(oldOut);
    // The content folder goes back to the shipped one whether or not the test called UseRes, so no
    // saved value is needed.
    Paths::SetResDir(LUMORIA_RES_DIR);
  }
  WorldMapEditorScroll& Open() {
    SceneManager::LoadSceneImmediate(kWorldMapEditorScene);
    App::RunFrames(2);
    auto* editor = FindObjectOfType<WorldMapEditorScroll>();
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // A content folder holding only the given page records.
  void UseRes(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [rel, text] : files) {
      // The relative path carries its folder, as in "WorldMapStageData/00_00.json", and an output
      // stream does not create folders itself.
      fs::create_directories(fs::path(res / rel).parent_path());
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the scene can read it.
      std::ofstream(res / rel) << text;
    }
    // This runs for an empty list too: UseRes({}) means a content folder with no records, not the
    // shipped one.
    Paths::SetResDir(res.path());
  }
  // The two numbers together pick the record files: theme 1 and number 3 stand for 01_03.json in
  // both data folders.
  void ShowPage(WorldMapEditorScroll& e, int theme, int number) {
    e.SetWorldMapSprite(theme);
    e.SetWorldNumber(number);
  }
  std::string Saved(const std::string& rel) { return testsupport::ReadFile(out / rel); }
  // The shown objects of a pool, in the pool's order.
  static std::vector<GameObject*> Shown(const std::vector<Ref<GameObject>>& pool) {
    std::vector<GameObject*> out;
    for (const auto& r : pool)
      if (GameObject* go = r.get(); go && go->activeSelf()) out.push_back(go);
    return out;
  }
  // Finds a shown button by its stage number. Hidden buttons are not found, the first in pool
  // order wins among equal numbers, and null comes back when none matches.
  static GameObject* Button(WorldMapEditorScroll& e, int number) {
    for (GameObject* go : Shown(e.DynamicMapStageObject))
      if (go->GetComponent<EditorStageSort>()->SortingNumber() == number) return go;
    return nullptr;
  }

  testsupport::TempDir out, res;
  std::string oldOut;
};

TEST_F(WorldMapEditorTest, EveryShippedPageSavedUnchangedIsTheSameFile) {
  WorldMapEditorScroll& e = Open();
  std::vector<std::string> pages;
  for (const auto& f : fs::directory_iterator(fs::path(LUMORIA_RES_DIR) / "WorldMapDecoData"))
    pages.push_back(f.path().stem().string());
  // A directory is listed in no fixed order. Sorting makes the sequence of pages, and with it the
  // reuse of pooled objects, the same on each run.
  std::sort(pages.begin(), pages.end());
  // Without a lower bound, an empty content folder would run the loop zero times and the test
  // would pass without checking a page.
  ASSERT_GE(pages.size(), 60u);
  size_t mostDecorations = 0, mostButtons = 0;
  for (const std::string& page : pages) {
    // Pages are visited one after the other, so each reuses the objects the one before made.
    ShowPage(e, std::stoi(page.substr(0, 2)), std::stoi(page.substr(3, 2)));
    mostDecorations = std::max(mostDecorations, Shown(e.DynamicMapDecoObject).size());
    mostButtons = std::max(mostButtons, Shown(e.DynamicMapStageObject).size());
    ASSERT_TRUE(e.SaveWorldMap()) << page;
    // The comparison is of whole file texts, so key order, number format and spacing count as well
    // as the values.
    for (const char* folder : {"WorldMapDecoData/", "WorldMapStageData/"}) {
      const std::string rel = folder + page + ".json";
      EXPECT_EQ(Saved(rel), testsupport::ReadFile(std::string(LUMORIA_RES_DIR) + "/" + rel)) << rel;
    }
  }
  // Changing page reuses the hidden objects; none is made beyond what the fullest page needs.
  EXPECT_EQ(e.DynamicMapDecoObject.size(), mostDecorations);
  EXPECT_EQ(e.DynamicMapStageObject.size(), mostButtons);
}

TEST_F(WorldMapEditorTest, APageWithoutRecordsIsEmptyAndItsTwoFilesGoIntoFoldersMadeForThem) {
  UseRes({});
  WorldMapEditorScroll& e = Open();
  ShowPage(e, 1, 3);
  EXPECT_TRUE(Shown(e.DynamicMapDecoObject).empty());
  EXPECT_TRUE(Shown(e.DynamicMapStageObject).empty());
  // Checked before saving, so that the files found afterwards prove the save made the folder
  // itself.
  ASSERT_FALSE(fs::exists(out / "WorldMapDecoData"));
  ASSERT_TRUE(e.SaveWorldMap());
  // There is no record to copy from, so theme and number come from the page being shown. Empty
  // lists are written as [] and not left out.
  EXPECT_EQ(Saved("WorldMapDecoData/01_03.json"),
            R"({"WorldMapTheme":1,"WorldMapNumber":3,"SpriteName":[],"SiblingIndex":[],"Deco_XPositions":[],)"
            R"("Deco_YPositions":[],"Deco_XSizeDeltas":[],"Deco_YSizeDeltas":[],"Deco_XScale":[]})");
  EXPECT_EQ(Saved("WorldMapStageData/01_03.json"),
            R"({"WorldMapTheme":1,"WorldMapNumber":3,"Stage_SortNumber":[],"Stage_XPositions":[],)"
            R"("Stage_YPositions":[],"Stage_XSizeDeltas":[],"Stage_YSizeDeltas":[]})");
}

TEST_F(WorldMapEditorTest, ButtonsAreSavedByNumberTruncatedAndAtAnyDepthAndTwinsAreBothKept) {
  UseRes({{"WorldMapStageData/00_00.json",
           R"({"WorldMapTheme":0,"WorldMapNumber":0,"Stage_SortNumber":[5,3,5,1],"Stage_XPositions":[10,20,30,40],)"
           R"("Stage_YPositions":[100,200,300,400],"Stage_XSizeDeltas":[120,120,120,120],"Stage_YSizeDeltas":[120,120,120,120]})"}});
  WorldMapEditorScroll& e = Open();
  ASSERT_EQ(Shown(e.DynamicMapStageObject).size(), 4u);
  // The author moves the button of stage 1 by a fraction and tucks it under another object, the last child.
  Button(e, 1)->transform().SetLocalPosition({-12.7f, 400.9f, 0});
  GameObject& group = CreateUiObject("Group", e.StageParent.get());
  // The button is now a grandchild of StageParent. A save that looked only at direct children
  // would lose it, and one that followed child order would not put it first.
  Button(e, 1)->transform().SetParent(&group.transform(), false);
  ASSERT_TRUE(e.SaveWorldMap());
  auto saved = ParseRecord<WorldMapStageData>(Saved("WorldMapStageData/00_00.json"), "saved");
  ASSERT_TRUE(saved);
  // Both buttons numbered 5 are kept; which comes first depends on the pool's order, as the sort is not stable.
  EXPECT_EQ(saved->Stage_SortNumber, (std::vector<int>{1, 3, 5, 5}));
  EXPECT_EQ(std::vector<int>(saved->Stage_XPositions.begin(), saved->Stage_XPositions.begin() + 2),
            (std::vector<int>{-12, 20}));
  EXPECT_EQ(saved->Stage_YPositions[0], 400);
  // The twins at x 10 and 30 may be saved in either order, so they are compared as a smallest and
  // largest pair.
  EXPECT_EQ(std::minmax(saved->Stage_XPositions[2], saved->Stage_XPositions[3]), std::minmax(10, 30));

  // The number typed on a button: a whole number, or 0 for anything else.
  auto* sort = Button(e, 1)->GetComponent<EditorStageSort>();
  // The first entry names std::pair so that the type of the whole list can be deduced. "-7" shows
  // that a sign is accepted, "" and "x9" that unreadable text gives 0.
  for (auto [typed, number] : {std::pair{"42", 42}, {"-7", -7}, {"", 0}, {"x9", 0}}) {
    sort->inputField->SetContentType(ui::InputField::ContentType::Standard);
    sort->inputField->SetText(typed);
    sort->ChangedSortingNumber();
    EXPECT_EQ(sort->SortingNumber(), number) << typed;
  }
}

TEST_F(WorldMapEditorTest, HiddenObjectsAreNotSavedAndDeletingRemovesThemForGood) {
  WorldMapEditorScroll& e = Open();
  ShowPage(e, 1, 3);
  const auto before = ParseRecord<WorldMapDecoData>(
      testsupport::ReadFile(std::string(LUMORIA_RES_DIR) + "/WorldMapDecoData/01_03.json"), "shipped");
  ASSERT_TRUE(before);
  auto decos = Shown(e.DynamicMapDecoObject);
  ASSERT_EQ(decos.size(), before->SpriteName.size());
  GameObject* gone = nullptr;
  // Pool order need not match drawing order, so the third decoration is searched for by its
  // sibling index.
  for (GameObject* go : decos)
    if (go->transform().siblingIndex() == 2) gone = go;
  ASSERT_TRUE(gone);
  gone->SetActive(false);
  Button(e, 270)->SetActive(false);
  // Hidden objects still count here, which makes this the baseline for the check after
  // Deleteobjects.
  const size_t pooled = e.DynamicMapDecoObject.size() + e.DynamicMapStageObject.size();
  ASSERT_TRUE(e.SaveWorldMap());
  auto deco = ParseRecord<WorldMapDecoData>(Saved("WorldMapDecoData/01_03.json"), "saved");
  auto stages = ParseRecord<WorldMapStageData>(Saved("WorldMapStageData/01_03.json"), "saved");
  ASSERT_TRUE(deco && stages);
  std::vector<int> xs = before->Deco_XPositions;
  // The saved list must equal the shipped one with entry 2 taken out, so the remaining decorations
  // keep both their values and their order.
  xs.erase(xs.begin() + 2);
  EXPECT_EQ(deco->Deco_XPositions, xs);
  EXPECT_EQ(stages->Stage_SortNumber.size(), 19u);
  EXPECT_EQ(std::count(stages->Stage_SortNumber.begin(), stages->Stage_SortNumber.end(), 270), 0);

  Ref<GameObject> goneRef(gone);
  e.Deleteobjects();
  // A destroyed object is removed when a frame ends, so one frame has to run before the reference
  // can read as gone.
  App::RunFrame();
  EXPECT_FALSE(goneRef);
  // The two missing objects are the hidden decoration and the hidden button 270; the shown ones
  // stay pooled.
  EXPECT_EQ(e.DynamicMapDecoObject.size() + e.DynamicMapStageObject.size(), pooled - 2);
  // An added object is a fresh copy now, shown and saved with the page.
  e.GetDecobutton_Editor();
  // One decoration was deleted and one added, so the number shown is back to that of the shipped
  // record.
  EXPECT_EQ(Shown(e.DynamicMapDecoObject).size(), before->SpriteName.size());
  ASSERT_TRUE(e.SaveWorldMap());
  EXPECT_EQ(ParseRecord<WorldMapDecoData>(Saved("WorldMapDecoData/01_03.json"), "saved")->SpriteName.size(),
            before->SpriteName.size());
}

TEST_F(WorldMapEditorTest, AnUnknownSpriteKeepsItsNameAndListsOfDifferentLengthsAreReadOverTheShortest) {
  UseRes({{"WorldMapDecoData/00_00.json",
           R"({"WorldMapTheme":0,"WorldMapNumber":0,"SpriteName":["WorldMap/Deco_Tree","WorldMap/Deco_Gone","WorldMap/Deco_Rock"],)"
           R"("SiblingIndex":[0,1,2],"Deco_XPositions":[-100,0,100],"Deco_YPositions":[200,400],"Deco_XSizeDeltas":[180,150,140],)"
           R"("Deco_YSizeDeltas":[192,160,150],"Deco_XScale":[1,-1,1]})"}});
  // Capturing starts before Open because the page is read, and the warning logged, while the scene
  // loads.
  Log::Capture cap;
  WorldMapEditorScroll& e = Open();
  auto decos = Shown(e.DynamicMapDecoObject);
  // Deco_YPositions has two entries and the other lists three, so the third decoration, Deco_Rock,
  // is not built.
  ASSERT_EQ(decos.size(), 2u);
  EXPECT_TRUE(cap.Contains("WorldMapDecoData 0_0: lists of different lengths; only the first 2 entries are used"));
  std::sort(decos.begin(), decos.end(),
            [](GameObject* a, GameObject* b) { return a->transform().siblingIndex() < b->transform().siblingIndex(); });
  EXPECT_TRUE(decos[0]->GetComponent<ui::Image>()->sprite());
  // The object exists with an empty image. Its name must be held apart from the sprite, since the
  // save below still writes "WorldMap/Deco_Gone".
  EXPECT_FALSE(decos[1]->GetComponent<ui::Image>()->sprite());
  ASSERT_TRUE(e.SaveWorldMap());
  EXPECT_EQ(Saved("WorldMapDecoData/00_00.json"),
            R"({"WorldMapTheme":0,"WorldMapNumber":0,"SpriteName":["WorldMap/Deco_Tree","WorldMap/Deco_Gone"],)"
            R"("SiblingIndex":[0,1],"Deco_XPositions":[-100,0],"Deco_YPositions":[200,400],"Deco_XSizeDeltas":[180,150],)"
            R"("Deco_YSizeDeltas":[192,160],"Deco_XScale":[1,-1]})");
}

}  // namespace

namespace {
TEST_F(WorldMapEditorTest, AFailedSaveSaysSoAndStillWritesTheOtherFile) {
  UseRes({});
  WorldMapEditorScroll& e = Open();
  // A plain file now has the folder's name, so the folder cannot be created and the decoration
  // record has nowhere to go.
  std::ofstream(out / "WorldMapDecoData") << "a file where the folder should be";
  Log::Capture cap;
  EXPECT_FALSE(e.SaveWorldMap());
  EXPECT_TRUE(cap.Contains("Save failed: WorldMapDecoData/00_00.json not written"));
  // The stage record is written although the decoration record failed, so one failure does not
  // cost the author both halves of the page.
  EXPECT_TRUE(fs::exists(out / "WorldMapStageData/00_00.json"));
  ASSERT_TRUE(e.statusText);
  EXPECT_EQ(e.statusText->text(), "Save failed: WorldMapDecoData/00_00.json not written");
}
}  // namespace
