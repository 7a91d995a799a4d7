/*
 * Checks that ReadNodeGraph turns JSON text into nodes whose connections are resolved to node
 * indices, and that a refused graph reports the JSON path of the entry at fault.
 */
#include "engine/graph/node_graph.h"

#include <gtest/gtest.h>

namespace {

TEST(NodeGraph, ReadsNodesRecordsAndConnectionsInAuthoredOrder) {
  // "start" names nodes that are authored after it, so a connection may point forward. "b" gives
  // no port and gets "input"; "a.other" is split into node "a" and port "other".
  const auto graph = engine::ReadNodeGraph(R"({"nodes": [
    {"id": "start", "type": "StartNode", "ports": {"output": ["b", "a.other"]}},
    {"id": "a", "type": "Step", "data": {"x": 1}},
    {"id": "b", "type": "Step"}]})",
                                           "intro");
  ASSERT_TRUE(graph) << graph.Error().Text();
  EXPECT_EQ(graph->name, "intro");
  ASSERT_EQ(graph->nodes.size(), 3u);
  EXPECT_EQ(graph->nodes[1].data, R"({"x":1})");
  EXPECT_EQ(graph->nodes[2].data, "{}");
  const auto* output = graph->nodes[0].Port("output");
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(output->size(), 2u);
  // "b" is the third node, hence index 2; connections keep their own order, not that of the nodes.
  EXPECT_EQ((*output)[0].node, 2u);
  EXPECT_EQ((*output)[0].port, "input");
  EXPECT_EQ((*output)[1].port, "other");
  EXPECT_EQ(graph->FirstConnected(0, "output"), 2u);
  EXPECT_EQ(graph->FirstConnected(1, "output"), std::nullopt);
}

TEST(NodeGraph, BadGraphsNameTheNodeAtFault) {
  struct Case {
    const char* text;
    const char* field;
  };
  // A wrong root has no path, so its field is empty. Of two equal ids the second is blamed.
  for (const Case& c : {
           Case{"[1]", ""},
           Case{R"({"nodes": {}})", "nodes"},
           Case{R"({"nodes": [{"type": "StartNode"}]})", "nodes[0].id"},
           Case{R"({"nodes": [{"id": "a", "type": "S"}, {"id": "a", "type": "S"}]})", "nodes[1].id"},
           Case{R"({"nodes": [{"id": "a", "type": "S", "ports": {"output": ["ghost"]}}]})", "nodes[0].ports.output[0]"},
           Case{R"({"nodes": [{"id": "a", "type": "S", "data": 3}]})", "nodes[0].data"},
       }) {
    const auto graph = engine::ReadNodeGraph(c.text, "bad");
    ASSERT_FALSE(graph) << c.text;
    EXPECT_EQ(graph.Error().field, c.field) << c.text;
  }
}

}  // namespace
