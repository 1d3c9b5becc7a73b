#pragma once
// How far VirtualDub has written an output: the video frames in the file so far, counted from the
// chunk headers of its movi lists (OpenDML parts too) as the file grows. Each look reads only the
// headers written since the last one, never the frames themselves.
#include <cstdint>
#include <filesystem>

namespace orvane {

class GrowingAvi {
 public:
  // Reads the chunks completed since the last call and returns the video frames counted so far.
  // A file that became shorter than what was read (written anew, as a second pass does) is
  // counted again from its start.
  std::uint32_t Look(const std::filesystem::path& path);

  std::uint32_t Frames() const { return frames_; }
  // How many times the file was seen written anew since the first look.
  int Restarts() const { return restarts_; }
  // Bytes of the file taken in so far (the end of the last chunk counted or passed).
  std::uint64_t Read() const { return next_; }

 private:
  void Restart();
  std::uint64_t next_ = 0;  // where the next chunk header begins
  std::uint32_t frames_ = 0;
  int restarts_ = 0;
  int videoStream_ = 0;  // the number in the video chunks' ids ("00dc")
  bool started_ = false;
};

}  // namespace orvane
