#include "platform/console.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace orvane::platform {

void WriteBytes(StdStream stream, std::string_view bytes) {
  std::FILE* file = stream == StdStream::Out ? stdout : stderr;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fflush(file);
}

void WriteText(StdStream stream, std::string_view utf8) { WriteBytes(stream, utf8); }

bool IsConsole(StdStream stream) { return isatty(stream == StdStream::Out ? 1 : 2) == 1; }

namespace {

volatile sig_atomic_t g_stopAsked = 0;

void AskStop(int) { g_stopAsked = 1; }

}  // namespace

void CatchConsoleStop() {
  struct sigaction action {};
  action.sa_handler = AskStop;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool ConsoleStopAsked() { return g_stopAsked != 0; }

void ConsoleStopDone() {}

}  // namespace orvane::platform
