#pragma once
// Our DVD bitmap subtitle library (".idx" index + ".sub" picture stream), the
// library behind the caprel_vd plug-in. Built as caprel.dll / libcaprel.so.
#include <cstdint>
#include <string>

#if defined(_WIN32)
#  if defined(CAPREL_BUILDING)
#    define CAPREL_API __declspec(dllexport)
#  else
#    define CAPREL_API __declspec(dllimport)
#  endif
#else
#  define CAPREL_API __attribute__((visibility("default")))
#endif

// The two class-library types of the interface: wide text, and a rectangle
// of 32-bit left, top, right, bottom.
struct CString {
  std::wstring text;
};

struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

class CCaprelFile;

// Per-instance data the host keeps for each filter instance (28 bytes in the
// 32-bit build). The plug-in uses offsets 0, 4, 8 and 12; the rest is ours.
struct MyFilterData {
  CCaprelFile* file;                // 0
  std::uint8_t initFlag;            // 4: the plug-in clears it before caprelInitMFD
  std::uint8_t reserved5[3];        // 5..7
  std::uint8_t* picture;            // 8: rendered subpicture, 4 bytes a pixel B,G,R,opacity, top-down
  std::uint8_t configFlag;          // 12: the plug-in clears it when the dialog is confirmed
  std::uint8_t reserved13[3];       // 13..15
  std::uint32_t pictureCapacity;    // 16: pixels allocated at picture
  std::uint32_t reserved20[2];      // 20..27
};
static_assert(sizeof(void*) != 4 || sizeof(MyFilterData) == 28);

using CaprelProgress = bool (*)(CString& message, double fraction, bool done);

class CAPREL_API CCaprelFile {
 public:
  CCaprelFile(unsigned char flags, CaprelProgress progress);
  virtual ~CCaprelFile();
  CCaprelFile(const CCaprelFile&) = delete;
  CCaprelFile& operator=(const CCaprelFile&) = delete;

  bool Open(CString path, bool quiet);
  CString GetTitle();  // the whole path of the index file, without its extension
  CString GetIndexPath();  // the whole path of the index file
  // Whether the picture stream (".sub") still opens.
  bool StreamOpens();
  int GetLangInfo(int languageIndex, CString& name, unsigned short* extra);
  bool ConfigDlg(bool modal, void* ownerWindow);
  int GetFrameIdxByTimeStamp(int timeMs, int* startMs);
  bool GetFrame(int index);
  void GetDestrect(CRect& rect, int pictureWidth, int pictureHeight);
  // The set's own language, time offset and base opacity, as Open took them.
  void GetSetDefaults(int* language, int* timeOffsetMs, int* baseOpacity);

  // Values the plug-in reads directly.
  std::int32_t TimeOffsetMs = 0;
  std::int32_t BaseOpacity = 100;      // percent
  std::int32_t FadeInMs = 0;
  std::int32_t FadeOutMs = 0;
  std::int32_t DisplayDurationMs = 0;  // of the subpicture last loaded by GetFrame
  std::int32_t CurrentLanguage = 0;

  struct Impl;
  Impl* impl;
};

// The library's application object: the plug-in holds one, constructed when it is
// loaded (InitInstance false fails the load) and destroyed when it is unloaded.
class CAPREL_API CCaprelApp {
 public:
  CCaprelApp();
  virtual ~CCaprelApp();
  virtual bool InitInstance();
  virtual int ExitInstance();
};

extern "C++" {
CAPREL_API bool caprelInitMFD(MyFilterData* mfd, bool);
CAPREL_API void caprelDeInitMFD(MyFilterData* mfd);
CAPREL_API bool caprelFetch(MyFilterData* mfd, CRect& rect, int index);
}
