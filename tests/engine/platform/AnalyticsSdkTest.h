#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/platform/OutsideCalls.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/TempFolder.h"

// One engine per test, with its own data folder so events.jsonl holds only this test's lines. The folder
// outlives the engine, which writes its preferences there when it ends.
class AnalyticsSdkTest : public ::testing::Test {
protected:
    AnalyticsSdkTest() {
        engine::Application::SetPersistentDataPath(dataPath);
        engine::OutsideCalls::Clear();
        engine::OutsideCalls::SetFileEnabled(true);
    }

    std::string EventsText() const {
        std::ifstream in(dataPath / "events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<nlohmann::json> EventLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataPath / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<nlohmann::json> EventLines(const std::string& sdk) const {
        std::vector<nlohmann::json> out;
        for (auto& line : EventLines())
            if (line["sdk"] == sdk) out.push_back(line);
        return out;
    }

    engine::testing::TempFolder folder;
    const std::filesystem::path& dataPath = folder.path;
    engine::Engine engine;
};
