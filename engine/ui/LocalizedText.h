#pragma once
// Keeps the Text on its object showing a localisation term; re-read whenever the language changes.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {

class LocalizedText : public Component {
 public:
  const std::string& term() const { return term_; }
  void SetTerm(std::string term);
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::string term_;
  int listener_ = 0;
};

}  // namespace engine::ui

namespace engine {
using ui::LocalizedText;
}
