#pragma once
// A MediaInfo stand-in with scripted streams, for answers that no real file gives.
// It fills templates the way the library does: each "Kind;text" line is repeated once per
// stream of that kind with %Field% replaced by the stream's value (empty when it has none),
// lines separated by line breaks. Nothing else of the template language is understood.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/mediainfo.h"

namespace orvane {

struct ScriptedStream {
  std::string Kind;                           // "General", "Video", "Audio"
  std::map<std::string, std::string> Fields;  // field name -> answer
};
using ScriptedFile = std::vector<ScriptedStream>;

class ScriptedMediaInfo : public MediaInfoLibrary {
 public:
  void Add(std::string path, ScriptedFile file) { files_[std::move(path)] = std::move(file); }

  std::unique_ptr<MediaInfoSession> Open(std::string_view pathUtf8) override {
    auto found = files_.find(pathUtf8);
    return std::make_unique<Session>(found == files_.end() ? ScriptedFile{} : found->second);
  }

 private:
  class Session : public MediaInfoSession {
   public:
    explicit Session(ScriptedFile file) : file_(std::move(file)) {}

    std::string Inform(std::string_view tmpl) override {
      std::string out;
      while (!tmpl.empty()) {
        std::size_t eol = tmpl.find_first_of("\r\n");
        std::string_view line = tmpl.substr(0, eol);
        tmpl = eol == std::string_view::npos ? std::string_view() : tmpl.substr(eol);
        while (!tmpl.empty() && (tmpl.front() == '\r' || tmpl.front() == '\n')) tmpl.remove_prefix(1);
        std::size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos) continue;
        for (const ScriptedStream& stream : file_)
          if (stream.Kind == line.substr(0, semicolon)) out += Fill(line.substr(semicolon + 1), stream);
      }
      return out;
    }

   private:
    static std::string Fill(std::string_view text, const ScriptedStream& stream) {
      std::string out;
      for (;;) {
        std::size_t open = text.find('%');
        std::size_t close = open == std::string_view::npos ? open : text.find('%', open + 1);
        if (close == std::string_view::npos) return out += text;
        out += text.substr(0, open);
        auto field = stream.Fields.find(std::string(text.substr(open + 1, close - open - 1)));
        if (field != stream.Fields.end()) out += field->second;
        text.remove_prefix(close + 1);
      }
    }

    ScriptedFile file_;
  };

  std::map<std::string, ScriptedFile, std::less<>> files_;
};

}  // namespace orvane
