# Cross build: MediaInfo's dynamic-loading header for the engine, the real 32-bit MediaInfo.dll beside the
# programs, and the clip the Windows tests open (ffmpeg is not reachable from under Wine).

# Only the header's own folder, not all of the host's include directory.
file(COPY /usr/include/MediaInfoDLL DESTINATION ${CMAKE_BINARY_DIR}/mediainfo-include)
set(ORVANE_MEDIAINFO_INCLUDE_DIR ${CMAKE_BINARY_DIR}/mediainfo-include)

# Built once from Debian's sources (about a minute) and kept in the build folder.
set(ORVANE_MEDIAINFO_DLL ${CMAKE_BINARY_DIR}/bin/MediaInfo.dll)
add_custom_command(
  OUTPUT ${ORVANE_MEDIAINFO_DLL}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/build-mediainfo-dll ${CMAKE_BINARY_DIR}/mediainfo-dll
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/mediainfo-dll/MediaInfo.dll ${ORVANE_MEDIAINFO_DLL}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/build-mediainfo-dll ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh
  COMMENT "Building MediaInfo.dll from Debian's sources"
  VERBATIM)

# One second of 160x120 MPEG-4 video at 25 frames per second with two-channel PCM audio.
set(ORVANE_MEDIAINFO_CLIP ${CMAKE_BINARY_DIR}/testdata/mediainfo-clip.avi)
find_program(ORVANE_FFMPEG ffmpeg REQUIRED)
add_custom_command(
  OUTPUT ${ORVANE_MEDIAINFO_CLIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/testdata
  COMMAND ${ORVANE_FFMPEG} -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=1
          -f lavfi -i sine=sample_rate=8000:duration=1 -ac 2 -c:v mpeg4 -c:a pcm_s16le ${ORVANE_MEDIAINFO_CLIP}
  COMMENT "Making the MediaInfo test clip"
  VERBATIM)

add_custom_target(mediainfo_dll ALL DEPENDS ${ORVANE_MEDIAINFO_DLL} ${ORVANE_MEDIAINFO_CLIP})
