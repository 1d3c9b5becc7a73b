// orvane-cli: the engine from the command line, for scripting and for checking what a batch writes.
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "engine/mediainfo.h"
#include "engine/probe_worker.h"
#include "engine/text.h"
#include "platform/console.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using orvane::platform::StdStream;
using orvane::platform::WriteText;

std::vector<std::string> Arguments(int argc, char** argv) {
  std::vector<std::string> args;
#if defined(_WIN32)
  // The wide command line, so that Chinese file names arrive whole whatever the code page.
  (void)argv;
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  for (int i = 1; i < n; ++i) args.push_back(orvane::WideToUtf8(wide[i]));
  LocalFree(wide);
#else
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
#endif
  (void)argc;
  return args;
}

int Fail(int status, const std::string& message) {
  WriteText(StdStream::Err, message + "\n");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
  std::vector<std::string> args = Arguments(argc, argv);
  // Started by a batch or the window to probe for one of its threads; without its library it
  // never says it is ready, and they probe in their own process.
  if (args.size() == 1 && args[0] == kProbeWorkerArgument) {
    try {
      return ServeProbeRequests(*RealMediaInfo().OneObject());
    } catch (const MediaInfoUnavailable&) {
      return 1;
    }
  }
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      WriteText(StdStream::Out, cli::kUsage);
      return 0;
    }
  }
  try {
    cli::Options options = cli::ParseCommandLine(args);
    cli::Result result = cli::RunCommand(options);
    if (result.outputIsScript)
      platform::WriteBytes(StdStream::Out, result.output);
    else
      WriteText(StdStream::Out, result.output);
    for (const std::string& note : result.notes) WriteText(StdStream::Err, note + "\n");
    return result.message.empty() ? 0 : Fail(1, result.message);
  } catch (const cli::UsageError& e) {
    return Fail(2, "orvane-cli: " + std::string(e.what()) + "\n\n" + cli::kUsage);
  } catch (const MediaInfoUnavailable& e) {
    return Fail(1, e.what());
  } catch (const std::exception& e) {
    return Fail(3, e.what());
  }
}
