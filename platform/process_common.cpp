/*
 * Splits a command line into arguments in one left-to-right pass. A quote only switches the quoted
 * state, so a"b c"d is one argument, ab cd.
 */
#include "platform/process.h"

namespace orvane::platform {

std::vector<std::string> SplitCommandLine(std::string_view parameters) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;  // an empty pair of quotes still makes an argument
  bool quoted = false;
  size_t i = 0;
  while (i < parameters.size()) {
    char c = parameters[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) args.push_back(std::move(current));
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      size_t n = 0;
      while (i < parameters.size() && parameters[i] == '\\') ++n, ++i;
      if (i < parameters.size() && parameters[i] == '"') {
        // Backslashes pair up before a quote. Three give one backslash and a literal quote; two
        // give one and leave the quote for the next round, which toggles the quoted state.
        current.append(n / 2, '\\');
        if (n % 2 == 1) {
          current += '"';
          ++i;
        }
      } else {
        current.append(n, '\\');
      }
      continue;
    }
    if (c == '"')
      quoted = !quoted;
    else
      current += c;
    ++i;
  }
  if (inArgument) args.push_back(std::move(current));
  return args;
}

}  // namespace orvane::platform
