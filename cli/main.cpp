// orvane-cli: the engine from the command line, for scripting and for checking what a batch writes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "engine/mediainfo.h"
#include "engine/text.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  using namespace orvane;
#if defined(_WIN32)
  _setmode(_fileno(stdout), _O_BINARY);  // script bytes go out exactly, CR LF untouched
#endif
  std::vector<std::string> args = Arguments(argc, argv);
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << cli::kUsage;
      return 0;
    }
  }
  try {
    cli::Options options = cli::ParseCommandLine(args);
    cli::Result result = cli::RunCommand(options);
    std::cout << result.output << std::flush;
    if (!result.message.empty()) {
      std::cerr << result.message << "\n";
      return 1;
    }
    return 0;
  } catch (const cli::UsageError& e) {
    std::cerr << "orvane-cli: " << e.what() << "\n\n" << cli::kUsage;
    return 2;
  } catch (const MediaInfoUnavailable& e) {
    std::cerr << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 3;
  }
}
