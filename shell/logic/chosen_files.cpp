/*
 * Joins the folder at the head of a multiple selection to each name after it, passing full paths
 * through.
 */
#include "shell/logic/chosen_files.h"

namespace orvane::shell {

namespace {

bool IsFullPath(const std::string& part) {
  const bool drive = part.size() >= 3 && part[1] == ':' && (part[2] == '\\' || part[2] == '/') &&
                     ((part[0] >= 'A' && part[0] <= 'Z') || (part[0] >= 'a' && part[0] <= 'z'));
  return drive || part.starts_with("\\\\");
}

}  // namespace

std::vector<std::string> ChosenFiles(const std::vector<std::string>& parts) {
  if (parts.size() <= 1) return parts;
  std::string folder = parts[0];
  // A drive root already ends in a backslash: "C:\" and "a.avi" give "C:\a.avi", while "C:\v"
  // needs one added.
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  std::vector<std::string> files;
  for (size_t i = 1; i < parts.size(); ++i) files.push_back(IsFullPath(parts[i]) ? parts[i] : folder + parts[i]);
  return files;
}

}  // namespace orvane::shell
