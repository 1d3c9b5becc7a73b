# Small media clips for the probe's tests and benchmark, made at build time with the build
# machine's ffmpeg, so that the Windows tests under Wine read the very same files.
# Tests find them in <build>/clips through ORVANE_BINARY_DIR.
find_program(ORVANE_FFMPEG ffmpeg REQUIRED)
set(ORVANE_CLIPS_DIR ${CMAKE_BINARY_DIR}/clips)
file(MAKE_DIRECTORY ${ORVANE_CLIPS_DIR})
set(orvane_clip_files)

function(orvane_clip name)
  add_custom_command(OUTPUT ${ORVANE_CLIPS_DIR}/${name}
    COMMAND ${ORVANE_FFMPEG} -hide_banner -loglevel error -nostdin -y ${ARGN} ${ORVANE_CLIPS_DIR}/${name}
    COMMENT "Making clip ${name}" VERBATIM)
  set(orvane_clip_files ${orvane_clip_files} ${ORVANE_CLIPS_DIR}/${name} PARENT_SCOPE)
endfunction()

# Sources: the test picture and a tone, each with its own length, so the frame counts are exact.
orvane_clip(640x360.avi
  -f lavfi -i testsrc=size=640x360:rate=25:duration=2 -f lavfi -i sine=sample_rate=44100:duration=2
  -ac 2 -c:v mpeg4 -c:a pcm_s16le)
orvane_clip(720x576-silent.avi
  -f lavfi -i testsrc=size=720x576:rate=30000/1001:duration=1 -c:v mpeg4)
orvane_clip(320x240-6ch.avi
  -f lavfi -i testsrc=size=320x240:rate=24000/1001:duration=1 -f lavfi -i sine=sample_rate=48000:duration=1
  -ac 6 -c:v mpeg4 -c:a ac3)
orvane_clip(320x240.mkv
  -f lavfi -i testsrc=size=320x240:rate=30000/1001:duration=3 -c:v mpeg4)
orvane_clip(two-videos.avi
  -f lavfi -i testsrc=size=640x360:rate=25:duration=1 -f lavfi -i testsrc=size=320x240:rate=30:duration=1
  -f lavfi -i sine=sample_rate=48000:duration=1 -map 0 -map 1 -map 2 -map 2 -ac:a:0 1 -ac:a:1 2
  -c:v mpeg4 -c:a pcm_s16le)
orvane_clip(tone.mp3
  -f lavfi -i sine=sample_rate=44100:duration=1 -c:a libmp3lame)

# DVD-shaped pictures stored with wide or narrow pixels (PAL and NTSC, 16:9 and 4:3), MPEG-2 in a
# program stream and MPEG-4 in AVI, and a square-pixel picture of the same width; a flat colour keeps them small.
orvane_clip(720x576-16x9.mpg
  -f lavfi -i color=c=gray:size=720x576:rate=25:duration=0.2 -vf setsar=64/45 -c:v mpeg2video -f vob)
orvane_clip(720x480-4x3.mpg
  -f lavfi -i color=c=gray:size=720x480:rate=30000/1001:duration=0.2 -vf setsar=8/9 -c:v mpeg2video -f vob)
orvane_clip(720x480-16x9.avi
  -f lavfi -i color=c=gray:size=720x480:rate=30000/1001:duration=0.2 -vf setsar=32/27 -c:v mpeg4)
orvane_clip(720x576-4x3.avi
  -f lavfi -i color=c=gray:size=720x576:rate=25:duration=0.2 -vf setsar=16/15 -c:v mpeg4)
orvane_clip(720x404.avi
  -f lavfi -i color=c=gray:size=720x404:rate=25:duration=0.2 -c:v mpeg4)

# The benchmarks' mix of containers, each with a picture and a tone as a user's files have them:
# AVI, MP4, Matroska, an MPEG-2 program stream, Flash Video and Windows Media.
set(mix_sources -f lavfi -i testsrc=size=640x360:rate=25:duration=2 -f lavfi -i sine=sample_rate=44100:duration=2)
orvane_clip(mix.avi ${mix_sources} -c:v mpeg4 -c:a libmp3lame)
orvane_clip(mix.mp4 ${mix_sources} -c:v mpeg4 -c:a aac)
orvane_clip(mix.mkv ${mix_sources} -c:v mpeg4 -c:a libvorbis)
orvane_clip(mix.mpg ${mix_sources} -c:v mpeg2video -c:a mp2 -f vob)
orvane_clip(mix.flv ${mix_sources} -c:v flv1 -c:a libmp3lame)
orvane_clip(mix.wmv ${mix_sources} -c:v wmv2 -c:a wmav2)

# Finished AVI files of the codecs a user's VirtualDub writes, with and without sound, for the
# check that an output is whole.
set(whole_picture -f lavfi -i testsrc=size=176x144:rate=25:duration=0.4)
set(whole_sound -f lavfi -i sine=sample_rate=44100:duration=0.4)
orvane_clip(whole-mpeg4.avi ${whole_picture} ${whole_sound} -frames:v 10 -c:v mpeg4 -c:a libmp3lame)
orvane_clip(whole-mpeg4-silent.avi ${whole_picture} -frames:v 10 -c:v mpeg4)
orvane_clip(whole-mjpeg.avi ${whole_picture} ${whole_sound} -frames:v 10 -c:v mjpeg -pix_fmt yuvj420p -c:a pcm_s16le)
orvane_clip(whole-rawvideo.avi ${whole_picture} -frames:v 10 -c:v rawvideo -pix_fmt bgr24)
orvane_clip(whole-huffyuv.avi ${whole_picture} ${whole_sound} -frames:v 10 -c:v huffyuv -c:a pcm_s16le)
orvane_clip(whole-ffv1.avi ${whole_picture} -frames:v 10 -c:v ffv1)

# The first clip again under a name outside ASCII.
set(non_ascii "${ORVANE_CLIPS_DIR}/片段 ü.avi")
add_custom_command(OUTPUT ${non_ascii}
  COMMAND ${CMAKE_COMMAND} -E copy ${ORVANE_CLIPS_DIR}/640x360.avi ${non_ascii}
  DEPENDS ${ORVANE_CLIPS_DIR}/640x360.avi VERBATIM)

file(WRITE ${ORVANE_CLIPS_DIR}/notes.txt "Not a media file.\n")

add_custom_target(probe_clips ALL DEPENDS ${orvane_clip_files} ${non_ascii})
if(TARGET engine_tests)
  add_dependencies(engine_tests probe_clips)
endif()
