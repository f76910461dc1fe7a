// casework-settings: imports a keys sheet into the framework settings and prints the validation report,
// what the settings asset's two editor actions do before a build.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/settings/GameKeysData.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace {

constexpr int InvalidExitCode = 1;
constexpr int RefusedExitCode = 2;

std::string TagList() {
    namespace keys = framework::game_keys;
    std::string list;
    for (const char* tag :
         {keys::MediationLive, keys::MediationTest, keys::AlphaNetwork, keys::BetaNetwork, keys::GammaNetwork,
          keys::DeltaNetwork, keys::EpsilonNetwork, keys::ZetaNetwork, keys::EtaNetwork, keys::KappaNetwork,
          keys::LambdaNetwork, keys::Prebid, keys::ProgressionAnalytics, keys::MobileAds, keys::Attribution})
        list += std::string(list.empty() ? "" : ", ") + "\"" + tag + "\"";
    return list;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Imports a keys sheet into the framework settings (the shipped asset) and prints the "
                 "validation report.",
                 "casework-settings"};
    std::string sheetPath;
    app.add_option("sheet", sheetPath,
                   "The keys sheet: comma-separated lines Type,Data,Platform,Value after a "
                   "header line; no quoting")
        ->required();
    app.footer("A row's Type names its SDK or network by one of the tags " + TagList() +
               " (case-sensitive, contained in the cell). A Platform cell containing \"Android\" is Android, "
               "any other text iOS. Per-platform keys are checked for iOS and Android.\n"
               "Exit codes: 0 the settings are valid; 1 they are not; 2 the sheet or an option was refused.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return RefusedExitCode;
    }

    std::error_code error;
    std::ifstream in(sheetPath, std::ios::binary);
    std::stringstream text;
    if (std::filesystem::is_regular_file(sheetPath, error) && in) text << in.rdbuf();
    if (!std::filesystem::is_regular_file(sheetPath, error) || !in || in.bad()) {
        std::fprintf(stderr, "casework-settings: cannot read the keys sheet '%s'\n", sheetPath.c_str());
        return RefusedExitCode;
    }

    // The report is the tool's output: every log line goes to stdout as it is, without a level.
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([](const engine::LogEntry& entry) { std::printf("%s\n", entry.text.c_str()); });
    // As in the editor: the running platform is not Android, so both halves of a key are looked at.
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);

    framework::TextAsset sheet("KeysSheet", text.str());
    framework::ZuvoFrameworkSettings settings = framework::MakeShippedFrameworkSettings();
    settings.SetCsvFile(&sheet);
    settings.ParseFromCsv();
    const bool valid = settings.Validate();
    std::fflush(stdout);
    return valid ? 0 : InvalidExitCode;
}
