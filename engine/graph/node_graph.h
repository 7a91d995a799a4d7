#pragma once
// Node graphs authored as JSON: a named asset holding an ordered list of nodes, each of a
// type the game knows, with its own record and its output ports wired to other nodes'
// ports. The engine only keeps the wiring; what a node type means, which ports it has
// and how its record reads is the game's.
//
//   {"nodes": [
//     {"id": "start", "type": "StartNode", "ports": {"output": ["hello"]}},
//     {"id": "hello", "type": "DialogNode", "ports": {"output": ["end.input"]},
//      "data": {"_text": "Quest_dialogues/Hello"}},
//     {"id": "end", "type": "EndNode"}]}
//
// A connection names the target node, optionally with its port after a dot (the port is
// "input" when left out). A port's connections keep their authored order.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/load_result.h"

namespace engine {

struct GraphPortRef {
  std::size_t node = 0;  // index into NodeGraph::nodes
  std::string port;
};

struct GraphNode {
  std::string id;
  std::string type;
  // The node's record as JSON text ("{}" when it has none); read by the game.
  std::string data = "{}";
  // Output port name to its connections, in authored order.
  std::vector<std::pair<std::string, std::vector<GraphPortRef>>> ports;

  const std::vector<GraphPortRef>* Port(const std::string& name) const;
};

struct NodeGraph {
  // The asset's name (its file name without folder and extension).
  std::string name;
  std::vector<GraphNode> nodes;

  // The node owning the first connection of `node`'s port `port`, or nothing when the port
  // is absent or unconnected.
  std::optional<std::size_t> FirstConnected(std::size_t node, const std::string& port) const;
};

// A node id given twice, a connection to a node the graph does not hold, or a node without
// id or type fails the read, naming the node.
Result<NodeGraph> ReadNodeGraph(const std::string& text, std::string name);

}  // namespace engine
