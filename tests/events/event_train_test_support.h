#pragma once
// The window system as the train's tests see it: every window opened in order, the one
// in front, and the panels' states.

#include <map>
#include <vector>

#include "ui/windows/ui_controller.h"

namespace event_train_testing {

class Windows : public ui::IUiController {
 public:
  ui::EWindowType Current() const override { return current; }
  bool IsWindowSwitching() const override { return false; }
  void OpenEnqueue(ui::EWindowType type) override { opened.push_back(type); }
  void OpenSingle(ui::EWindowType type) override {
    opened.push_back(type);
    current = type;
  }
  void OpenReplace(ui::EWindowType type) override { OpenSingle(type); }
  void BackOnce() override { current = ui::EWindowType::MainWindow; }
  void BackFull() override { BackOnce(); }
  engine::Event<ui::IPanel&>& OnPanelClick() override { return _click; }
  engine::Event<ui::EWindowType>& OnAfterSetActualState() override { return _state; }
  void SetAllHidedPermanently(bool) override {}
  void SetState(ui::EPanelType type, bool state) override { panels[type] = state; }

  ui::EWindowType current = ui::EWindowType::MainWindow;
  std::vector<ui::EWindowType> opened;
  std::map<ui::EPanelType, bool> panels;

 private:
  engine::Event<ui::IPanel&> _click;
  engine::Event<ui::EWindowType> _state;
};

}  // namespace event_train_testing
