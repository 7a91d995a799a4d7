// Authored cutscene graphs flattened into cutscenes.
#include "meta/cutscenes/cutscene_graph.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using contracts::ECutsceneStepType;

struct SayStep : contracts::ICutsceneStepData {
  ECutsceneStepType StepType() const override { return ECutsceneStepType::Dialog; }
  std::unique_ptr<contracts::ICutsceneStepData> Clone() const override { return std::make_unique<SayStep>(*this); }
  std::string line;
};

meta::CutsceneStepKinds SayKinds() {
  meta::CutsceneStepKinds kinds;
  kinds.Add({"DialogNode", ECutsceneStepType::Dialog,
             [](const std::string& data) -> engine::Result<contracts::CutsceneStepPtr> {
               const auto json = nlohmann::json::parse(data);
               if (!json.contains("line")) return engine::LoadError::At("line", "missing");
               auto step = std::make_shared<SayStep>();
               step->line = json["line"].get<std::string>();
               return contracts::CutsceneStepPtr(step);
             }});
  return kinds;
}

// "start -> a -> x -> b -> end" written as node ids, with x an end node standing between.
std::string Chain(const std::string& nodes) { return R"({"nodes": [)" + nodes + "]}"; }

std::string Lines(const contracts::CutsceneSteps& steps) {
  std::string out;
  for (const auto& step : steps) out += static_cast<const SayStep&>(*step).line;
  return out;
}

TEST(CutsceneGraph, StepsFollowTheFirstOutputFromTheStart) {
  struct Case {
    const char* what;
    std::string nodes;
    const char* lines;
  };
  const std::string a = R"({"id": "a", "type": "DialogNode", "data": {"line": "A"}, "ports": {"output": ["b"]}})";
  for (const Case& c : {
           Case{"start straight to the end", R"({"id": "s", "type": "StartNode", "ports": {"output": ["e"]}},
                 {"id": "e", "type": "EndNode"})",
                ""},
           Case{"a chain of two", R"({"id": "s", "type": "StartNode", "ports": {"output": ["a"]}},)" + a + R"(,
                 {"id": "b", "type": "DialogNode", "data": {"line": "B"}, "ports": {"output": ["e"]}},
                 {"id": "e", "type": "EndNode"})",
                "AB"},
           Case{"a node that is no step adds nothing",
                R"({"id": "s", "type": "StartNode", "ports": {"output": ["x"]}},
                 {"id": "x", "type": "StartNode", "ports": {"output": ["a"]}},)" +
                    a + R"(,
                 {"id": "b", "type": "DialogNode", "data": {"line": "B"}})",
                "AB"},
           Case{"a node of a class no step kind registered adds nothing and the walk goes on",
                R"({"id": "s", "type": "StartNode", "ports": {"output": ["x"]}},
                 {"id": "x", "type": "DialogNod", "ports": {"output": ["a"]}},)" +
                    a + R"(,
                 {"id": "b", "type": "DialogNode", "data": {"line": "B"}})",
                "AB"},
           Case{"an unconnected output ends the walk; only the first connection is followed",
                R"({"id": "s", "type": "StartNode", "ports": {"output": ["b", "a"]}},)" + a + R"(,
                 {"id": "b", "type": "DialogNode", "data": {"line": "B"}})",
                "B"},
           Case{"no start node", a + R"(, {"id": "b", "type": "DialogNode", "data": {"line": "B"}})", ""},
           Case{"nodes off the chain are ignored, unreadable or of no kind",
                R"({"id": "s", "type": "StartNode", "ports": {"output": ["a"]}},)" + a + R"(,
                 {"id": "b", "type": "DialogNode", "data": {"line": "B"}},
                 {"id": "q", "type": "DialogNode"}, {"id": "z", "type": "Comment"})",
                "AB"},
       }) {
    const auto graph = meta::ReadCutsceneGraph(Chain(c.nodes), "scene", SayKinds());
    ASSERT_TRUE(graph) << c.what << ": " << graph.Error().Text();
    EXPECT_EQ(Lines((*graph)->Data->Steps()), c.lines) << c.what;
    EXPECT_EQ((*graph)->Data->Name(), "scene");
  }
}

TEST(CutsceneGraph, BadNodesAndLoopsFailNamingTheNode) {
  struct Case {
    const char* what;
    std::string nodes;
    const char* text;
  };
  for (const Case& c : {
           Case{"a record that does not read", R"({"id": "s", "type": "StartNode", "ports": {"output": ["q"]}},
                 {"id": "q", "type": "DialogNode"})",
                "nodes[1] 'q'.data.line: missing"},
           Case{"an output to a node the graph lacks",
                R"({"id": "s", "type": "StartNode", "ports": {"output": ["gone"]}})",
                "nodes[0].ports.output[0]: no node 'gone' in the graph"},
           Case{"a loop", R"({"id": "s", "type": "StartNode", "ports": {"output": ["a"]}},
                 {"id": "a", "type": "DialogNode", "data": {"line": "A"}, "ports": {"output": ["a"]}})",
                "nodes 'a': the chain comes back to this node"},
       }) {
    const auto graph = meta::ReadCutsceneGraph(Chain(c.nodes), "scene", SayKinds());
    ASSERT_FALSE(graph) << c.what;
    EXPECT_EQ(graph.Error().Text(), c.text) << c.what;
  }
}

TEST(CutsceneGraph, OneCutscenePerLoadedGraphAndClonesStandApart) {
  const auto graph = meta::ReadCutsceneGraph(Chain(R"({"id": "s", "type": "StartNode", "ports": {"output": ["a"]}},
               {"id": "a", "type": "DialogNode", "data": {"line": "A"}})"),
                                             "scene", SayKinds());
  ASSERT_TRUE(graph);
  const contracts::CutsceneDataPtr data = (*graph)->Data;
  EXPECT_EQ((*graph)->Data.get(), data.get());
  const auto clone = data->Clone();
  ASSERT_EQ(clone->Steps().size(), 1u);
  EXPECT_NE(clone->Steps()[0].get(), data->Steps()[0].get());
  static_cast<SayStep&>(*clone->Steps()[0]).line = "changed";
  EXPECT_EQ(Lines(data->Steps()), "A");
}

}  // namespace
