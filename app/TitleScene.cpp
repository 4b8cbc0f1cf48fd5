/*
 * Holds the title scene along with the camera and heading helpers that other viewing scenes share.
 */
#include "app/TitleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldText.h"

using namespace engine;

void MakeBoardCamera() {
  GameObject& go = CreateObject("Main Camera");
  // The tag marks this object as the main camera.
  go.SetTag("MainCamera");
  // Set back along z, since sprites and text lie in the plane z = 0.
  go.transform().SetPosition({0, 0, -10});
  Camera& cam = go.AddComponent<Camera>();
  // 9 cells of 0.8 units fill the 540 px width: half height = 3.6 / (540 / 960).
  cam.SetOrthographicSize(6.4f);
  cam.SetBackgroundColor({0.07f, 0.08f, 0.16f, 1});
}

GameObject& MakeHeading(const char* name, const char* text, float y, int fontSize) {
  GameObject& go = CreateObject(name);
  go.transform().SetPosition({0, y, 0});
  WorldText& t = go.AddComponent<WorldText>();
  t.SetText(text);
  t.SetFont("DejaVuSans-Bold");
  t.SetFontSize(fontSize);
  t.SetColor({1.0f, 0.82f, 0.3f, 1});
  t.SetOutlineWidth(0.06f);
  t.SetOutlineColor({0.35f, 0.12f, 0.45f, 1});
  return go;
}

void RegisterTitleScene() {
  // The body runs when the scene is loaded, not at registration, so no object is made before then.
  SceneManager::Register(kTitleScene, [] {
    MakeBoardCamera();
    MakeHeading("Title", "Lumoria", 1.5f, 12);
  });
}
