// The program where a download leaves it (tests/windows/plant_dlls.sh puts
// it there): a folder with spaces and accents in its name, beside a marker
// DLL for each DLL it loads that Windows would look for there first, whose
// paths $TINTPAIR_PLANTED_DLLS lists. It must draw its picture with the
// system's DLLs and never load a marker, and the toolkit's messages must
// name the folder in UTF-8, the code page its manifest asks for.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"

namespace {

using harness::ExitStatus;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::vector<std::string> plantedDlls()
{
    std::vector<std::string> paths;
    std::istringstream list(environment("TINTPAIR_PLANTED_DLLS"));
    for (std::string path; std::getline(list, path, ';');) {
        if (!path.empty()) {
            paths.push_back(path);
        }
    }
    return paths;
}

void expectEndsCleanlyOnEscape(harness::TintpairApp& app)
{
    app.window().tapKey(XK_Escape);
    const std::optional<ExitStatus> status = app.process().waitForExit();
    ASSERT_TRUE(status.has_value()) << "Escape did not end the program";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
}

TEST(DownloadFolder, DrawsWithTheSystemDllsAndLoadsNoneBesideIt)
{
    const std::vector<std::string> planted = plantedDlls();
    ASSERT_FALSE(planted.empty()) << "TINTPAIR_PLANTED_DLLS names no planted DLL";
    for (const std::string& dll : planted) {
        ASSERT_TRUE(std::filesystem::exists(dll)) << dll << " is not there";
    }
    {
        harness::TintpairApp app;
        const std::optional<harness::Image> frame = app.freshFrame();
        ASSERT_TRUE(frame.has_value()) << "no frame when asked for one";
        EXPECT_TRUE(harness::probesMatch(*frame, harness::expectedFrame(harness::SceneState{})));
        ASSERT_NO_FATAL_FAILURE(expectEndsCleanlyOnEscape(app));
    }
    for (const std::string& dll : planted) {
        EXPECT_FALSE(std::filesystem::exists(dll + ".loaded"))
            << "the planted " << std::filesystem::path(dll).filename().string()
            << " was loaded in place of the system's (its DllMain ran)";
    }
}

// -display names a display device on Windows; one that does not exist makes
// the toolkit warn, naming the program by its path.
TEST(DownloadFolder, TheToolkitNamesTheFolderInUtf8)
{
    const std::filesystem::path exe = environment("TINTPAIR_WINDOWS_EXE");
    ASSERT_FALSE(exe.empty()) << "TINTPAIR_WINDOWS_EXE names no program";
    const std::string folder = exe.parent_path().filename().string();
    harness::TintpairApp app({"-display", "no-such-device"});
    ASSERT_NO_FATAL_FAILURE(expectEndsCleanlyOnEscape(app));
    const std::string errors = app.process().errorOutput();
    EXPECT_NE(errors.find("freeglut"), std::string::npos) << "no toolkit warning; stderr:\n" << errors;
    EXPECT_NE(errors.find("\\" + folder + "\\"), std::string::npos)
        << "the warning does not name \"" << folder << "\" in UTF-8; stderr:\n"
        << errors;
}

}  // namespace
