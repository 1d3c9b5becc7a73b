#pragma once
// Resource numbers shared by orvane.rc and the code.
#define IDI_ORVANE 1
#define IDI_ADD 101
#define IDI_DEL 102
#define IDI_INFO 103
#define IDI_PREVIEW 104
#define IDI_BEGIN 105
#define IDI_HELP 106
#define IDI_ABOUT 107
#define IDI_EXIT 108
#define IDI_WAITING 111
#define IDI_CONVERTING 112
#define IDI_DONE 113
#define IDI_FAILED 114
#define IDI_INCOMPLETE 115
