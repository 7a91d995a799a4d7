/*
 * Scripts write a tutorial as a chain of steps: a builder gives its script a helper, and the
 * script's calls on it describe the steps one after another. The chain goes into the vector given
 * to SetOutput, so that call has to come before the ones that add steps. The controller finds a
 * builder by Name, takes the vector from Build and runs the steps in their order. Scripts that
 * have a config provider can ask Segment which parts to include.
 */
#pragma once
// The scripts of the tutorial levels, written through one fluent helper. The first five
// split into named segments the configuration switches on one by one.

#include <memory>
#include <string>
#include <vector>

#include "board/tutorial/hard_tutorial.h"

namespace board {

class IHardTutorialConfigProvider;

class IHardTutorialBuildingHelper {
 public:
  virtual ~IHardTutorialBuildingHelper() = default;
  virtual IHardTutorialBuildingHelper& SetOutput(std::vector<HardTutorialStepData>& chain) = 0;
  virtual IHardTutorialBuildingHelper& SetAutomaticTips(bool isEnabled) = 0;
  virtual IHardTutorialBuildingHelper& SetAllowedTools(std::vector<EToolType> tools) = 0;
  virtual IHardTutorialBuildingHelper& SetUIElementsEnabled(bool isEnabled) = 0;
  virtual IHardTutorialBuildingHelper& SetFreeTools(std::vector<EToolType> tools) = 0;
  virtual IHardTutorialBuildingHelper& Add(EHardTutorialStepExecutorType executor) = 0;
  virtual IHardTutorialBuildingHelper& AllowBlocksSwap(std::vector<Vector2Int> blocks) = 0;
  virtual IHardTutorialBuildingHelper& AllowBlocksDoubleTap(std::vector<Vector2Int> blocks) = 0;
  virtual IHardTutorialBuildingHelper& AllowToolUsageOverBlocks(std::vector<Vector2Int> blocks) = 0;
  virtual IHardTutorialBuildingHelper& OutlineBlocks(std::vector<Vector2Int> blocks) = 0;
  // In the controller, the last outlined element tells which tool a WAIT_UNTIL_TOOL_SELECTED step
  // is waiting for, so the outline belongs before that wait.
  virtual IHardTutorialBuildingHelper& OutlineUIElement(ETutorialTargetUIElementType element,
                                                        engine::Vec2 arrowAnchor) = 0;
  virtual IHardTutorialBuildingHelper& ShowText(const std::string& lvlName, std::int32_t step) = 0;
  // The controller takes the first position of the last SHOW_HAND step as the target cell of a
  // WAIT_UNTIL_TOOL_USED step, so the hand has to be placed before that wait.
  virtual IHardTutorialBuildingHelper& ShowHand(Vector2Int position, ETutorialHandAnimationType animation) = 0;
  // The controller reads the awaited move from the last block tip: a direction of {1, 0} means a
  // swipe, while {0, 0} means a double tap. A tip has to precede the block wait for the move to be
  // known.
  virtual IHardTutorialBuildingHelper& ShowBlockSwipeTip(Vector2Int blockToSwipe, Vector2Int direction,
                                                         std::vector<Vector2Int> relatedBlocks) = 0;
  // Waits for the player's move, then takes the segment's text, outline and hand away
  // and the input back.
  virtual IHardTutorialBuildingHelper& WaitUntilBlockActionPerformed() = 0;
  virtual IHardTutorialBuildingHelper& WaitUntilIndexTouchedWithTool(Vector2Int index) = 0;
};

// The overrides narrow the return type to this class, so a chain of calls started on it stays on
// it, while scripts see only the interface.
class HardTutorialBuildingHelper : public IHardTutorialBuildingHelper {
 public:
  HardTutorialBuildingHelper& SetOutput(std::vector<HardTutorialStepData>& chain) override;
  HardTutorialBuildingHelper& SetAutomaticTips(bool isEnabled) override;
  HardTutorialBuildingHelper& SetAllowedTools(std::vector<EToolType> tools) override;
  HardTutorialBuildingHelper& SetUIElementsEnabled(bool isEnabled) override;
  HardTutorialBuildingHelper& SetFreeTools(std::vector<EToolType> tools) override;
  HardTutorialBuildingHelper& Add(EHardTutorialStepExecutorType executor) override;
  HardTutorialBuildingHelper& AllowBlocksSwap(std::vector<Vector2Int> blocks) override;
  HardTutorialBuildingHelper& AllowBlocksDoubleTap(std::vector<Vector2Int> blocks) override;
  HardTutorialBuildingHelper& AllowToolUsageOverBlocks(std::vector<Vector2Int> blocks) override;
  HardTutorialBuildingHelper& OutlineBlocks(std::vector<Vector2Int> blocks) override;
  HardTutorialBuildingHelper& OutlineUIElement(ETutorialTargetUIElementType element, engine::Vec2 arrowAnchor) override;
  HardTutorialBuildingHelper& ShowText(const std::string& lvlName, std::int32_t step) override;
  HardTutorialBuildingHelper& ShowHand(Vector2Int position, ETutorialHandAnimationType animation) override;
  HardTutorialBuildingHelper& ShowBlockSwipeTip(Vector2Int blockToSwipe, Vector2Int direction,
                                                std::vector<Vector2Int> relatedBlocks) override;
  HardTutorialBuildingHelper& WaitUntilBlockActionPerformed() override;
  HardTutorialBuildingHelper& WaitUntilIndexTouchedWithTool(Vector2Int index) override;

 private:
  HardTutorialBuildingHelper& Append(EHardTutorialStepExecutorType type,
                                     std::shared_ptr<HardTutorialStepExecutorData> data);
  // Not owned, and null until a chain is set; the vector has to outlive the calls that append to
  // it.
  std::vector<HardTutorialStepData>* _output = nullptr;
};

// One script; `configProvider` null for the tool scripts, which have no segments.
class HardTutorialScriptBuilder : public IHardTutorialBuilder {
 public:
  using Script = void (*)(IHardTutorialBuildingHelper& helper, const class HardTutorialScriptBuilder& self);
  // The helper and the provider are kept by reference and pointer, not copied, so both must
  // outlive the builder.
  HardTutorialScriptBuilder(std::string name, IHardTutorialBuildingHelper& helper,
                            const IHardTutorialConfigProvider* configProvider, Script script)
      : _name(std::move(name)), _helper(helper), _configProvider(configProvider), _script(script) {}
  const std::string& Name() const override { return _name; }
  // TryStartTutorial calls this only after the row is found enabled and not yet completed; the
  // returned vector is moved into the fiber that plays it.
  std::vector<HardTutorialStepData> Build() override;
  // The segment is enabled in the row of this script's own name.
  bool Segment(const std::string& segmentName) const;

 private:
  std::string _name;
  IHardTutorialBuildingHelper& _helper;
  const IHardTutorialConfigProvider* _configProvider;
  Script _script;
};

// Takes the provider by reference, so a script with segments can't be made without one.
class TutorialBuilder_QZ_1 : public HardTutorialScriptBuilder {
 public:
  TutorialBuilder_QZ_1(IHardTutorialBuildingHelper& helper, const IHardTutorialConfigProvider& configProvider);
};

class TutorialBuilder_QZ_2 : public HardTutorialScriptBuilder {
 public:
  TutorialBuilder_QZ_2(IHardTutorialBuildingHelper& helper, const IHardTutorialConfigProvider& configProvider);
};

class TutorialBuilder_QZ_3 : public HardTutorialScriptBuilder {
 public:
  TutorialBuilder_QZ_3(IHardTutorialBuildingHelper& helper, const IHardTutorialConfigProvider& configProvider);
};

class TutorialBuilder_QZ_4 : public HardTutorialScriptBuilder {
 public:
  TutorialBuilder_QZ_4(IHardTutorialBuildingHelper& helper, const IHardTutorialConfigProvider& configProvider);
};

class TutorialBuilder_QZ_5 : public HardTutorialScriptBuilder {
 public:
  TutorialBuilder_QZ_5(IHardTutorialBuildingHelper& helper, const IHardTutorialConfigProvider& configProvider);
};

// Takes no provider, so there is no row to switch parts of this script on or off.
class TutorialBuilder_QZ_9 : public HardTutorialScriptBuilder {
 public:
  explicit TutorialBuilder_QZ_9(IHardTutorialBuildingHelper& helper);
};

class TutorialBuilder_QZ_25 : public HardTutorialScriptBuilder {
 public:
  explicit TutorialBuilder_QZ_25(IHardTutorialBuildingHelper& helper);
};

class TutorialBuilder_QZ_33 : public HardTutorialScriptBuilder {
 public:
  explicit TutorialBuilder_QZ_33(IHardTutorialBuildingHelper& helper);
};

}  // namespace board
