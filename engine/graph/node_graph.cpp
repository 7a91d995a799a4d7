/*
 * Parses the JSON text into nodes in one pass and wires their ports in a second, so connections
 * are stored as indexes into the node list instead of ids. The first problem found ends the read
 * with the JSON place it was found at, and no partly read graph is returned. Lookups afterwards
 * scan a node's ports in authored order.
 */
#include "engine/graph/node_graph.h"

#include <map>
#include <nlohmann/json.hpp>

namespace engine {

const std::vector<GraphPortRef>* GraphNode::Port(const std::string& name) const {
  for (const auto& [portName, connections] : ports)
    if (portName == name) return &connections;
  return nullptr;
}

// An index past the end, an unknown port and a port with an empty list all give nothing, so a
// caller can follow a chain of nodes until it stops.
std::optional<std::size_t> NodeGraph::FirstConnected(std::size_t node, const std::string& port) const {
  if (node >= nodes.size()) return std::nullopt;
  const auto* connections = nodes[node].Port(port);
  if (!connections || connections->empty()) return std::nullopt;
  return connections->front().node;
}

Result<NodeGraph> ReadNodeGraph(const std::string& text, std::string name) {
  // Ordered, so that ports keep the order they were written in.
  const auto root = nlohmann::ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  // With exceptions off, a syntax error comes back as a discarded value, which has to be caught
  // before the root is used.
  if (root.is_discarded()) return LoadError::At("", "not valid JSON");
  if (!root.is_object()) return LoadError::At("", "expected an object");
  const auto list = root.find("nodes");
  if (list == root.end() || !list->is_array()) return LoadError::At("nodes", "expected a list of nodes");

  NodeGraph graph;
  graph.name = std::move(name);
  // Maps an id to its place in the list. That is also its place in graph.nodes, because each pass
  // of the loop below either adds one node or fails the read.
  std::map<std::string, std::size_t> index;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& node = (*list)[i];
    const std::string at = "nodes[" + std::to_string(i) + "]";
    if (!node.is_object()) return LoadError::At(at, "expected an object");
    GraphNode out;
    for (auto [key, field] : {std::pair{"id", &out.id}, std::pair{"type", &out.type}}) {
      const auto it = node.find(key);
      if (it == node.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return LoadError::At(at + "." + key, "expected a text");
      *field = it->get<std::string>();
    }
    if (!index.emplace(out.id, i).second) return LoadError::At(at + ".id", "'" + out.id + "' is given twice");
    // A null record counts as a missing one, and the node keeps its default "{}".
    if (const auto data = node.find("data"); data != node.end() && !data->is_null()) {
      if (!data->is_object()) return LoadError::At(at + ".data", "expected an object");
      out.data = data->dump();
    }
    graph.nodes.push_back(std::move(out));
  }
  // Connections once every id is known, so a node may point to a later one.
  for (std::size_t i = 0; i < list->size(); ++i) {
    const auto& node = (*list)[i];
    const auto ports = node.find("ports");
    if (ports == node.end() || ports->is_null()) continue;
    const std::string at = "nodes[" + std::to_string(i) + "].ports";
    if (!ports->is_object()) return LoadError::At(at, "expected an object of ports");
    for (const auto& port : ports->items()) {
      const std::string portAt = at + "." + port.key();
      if (!port.value().is_array()) return LoadError::At(portAt, "expected a list of connections");
      std::vector<GraphPortRef> connections;
      for (std::size_t c = 0; c < port.value().size(); ++c) {
        const auto& target = port.value()[c];
        const std::string targetAt = portAt + "[" + std::to_string(c) + "]";
        if (!target.is_string()) return LoadError::At(targetAt, "expected \"node\" or \"node.port\"");
        const std::string& ref = target.get_ref<const std::string&>();
        const auto dot = ref.find('.');
        // Without a dot the whole text is the id, since substr then runs to the end: "hello" gives
        // node "hello" and port "input", while "end.input" gives "end" and "input".
        const std::string id = ref.substr(0, dot);
        const auto found = index.find(id);
        if (found == index.end()) return LoadError::At(targetAt, "no node '" + id + "' in the graph");
        connections.push_back({found->second, dot == std::string::npos ? "input" : ref.substr(dot + 1)});
      }
      graph.nodes[i].ports.emplace_back(port.key(), std::move(connections));
    }
  }
  return graph;
}

}  // namespace engine
