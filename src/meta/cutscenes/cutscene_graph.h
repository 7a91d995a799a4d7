#pragma once
// Authored cutscene graphs made into cutscenes: a start node, a chain of step nodes, an
// end node. Each step kind registers its node class and the reader of its record, so the
// walk below names no kind.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "contracts/cutscenes/cutscenes.h"
#include "engine/core/load_result.h"
#include "engine/graph/node_graph.h"

namespace meta {

struct CutsceneStepKind {
  // The graph node class that holds the kind's record ("DialogNode").
  std::string nodeClass;
  contracts::ECutsceneStepType type = contracts::ECutsceneStepType::Dialog;
  // Reads the node's record (its "data" object as JSON text).
  std::function<engine::Result<contracts::CutsceneStepPtr>(const std::string& data)> read;
};

class CutsceneStepKinds {
 public:
  static constexpr const char* kStartNode = "StartNode";
  static constexpr const char* kEndNode = "EndNode";

  // A later kind for the same node class replaces the earlier one.
  void Add(CutsceneStepKind kind);
  const CutsceneStepKind* FindNode(const std::string& nodeClass) const;

 private:
  std::map<std::string, CutsceneStepKind> _byNode;
};

// The step records along the chain from the first start node, following each node's
// first "output" connection; start and end nodes add nothing. A graph without a start
// node, or whose start is unconnected, has no steps. Nodes off the chain are ignored; on
// it, a node of a class no kind registered, a record that does not read or a chain that
// comes back to a node it passed fails, naming the node.
engine::Result<contracts::CutsceneSteps> GetSteps(const engine::NodeGraph& graph, const CutsceneStepKinds& kinds);

// A graph asset's text made into its cutscene, built once: every caller of the loaded
// graph gets the same cutscene object.
engine::Result<std::shared_ptr<contracts::CutsceneGraph>> ReadCutsceneGraph(const std::string& text,
                                                                            const std::string& name,
                                                                            const CutsceneStepKinds& kinds);

}  // namespace meta
