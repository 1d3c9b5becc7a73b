# Cross build: MediaInfo's dynamic-loading header for the engine, the real 32-bit MediaInfo.dll beside the
# programs, and the clip the Windows tests open (ffmpeg is not reachable from under Wine).

# Only the header's own folder, not all of the host's include directory.
file(COPY /usr/include/MediaInfoDLL DESTINATION ${CMAKE_BINARY_DIR}/mediainfo-include)
set(ORVANE_MEDIAINFO_INCLUDE_DIR ${CMAKE_BINARY_DIR}/mediainfo-include)
