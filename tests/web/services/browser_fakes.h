// Stand-ins for the browser's files, pickers, downloads and audio, put into
// node's JavaScript world where js/services.js finds the browser's own.
#pragma once

#include <string>
#include <vector>

namespace velmora::testing {

// A pick of a File holding `bytes`, as the file input gives; its number.
int AddPickedBytes(const std::string& name, const std::string& bytes);
// A pick of a file of `size` bytes whose content is made as it is sliced:
// "#;1,1,2:2#" then blanks. Nothing of it exists before a slice is read.
int AddPickedEndlessFile(const std::string& name, double size);
// A pick of a file whose every slice fails to read, as a file changed on
// the disk since it was picked does.
int AddPickedUnreadableFile(const std::string& name);
// A pick of a file handle as the save picker gives, holding `bytes`; a
// handle that fails to write throws from its writer's write.
int AddPickedHandle(const std::string& name, const std::string& bytes, bool failsToWrite = false);
// A pick of a name for a download, as the page's name box gives.
int AddPickedDownload(const std::string& name);

// What a handle of AddPickedHandle holds and is named now, and how often
// its writer was closed (each close is a replacement of the file).
std::string HandleBytes(int pick);
std::string HandleName(int pick);
int HandleCloses(int pick);
// The bytes asked of the browser's files through slices so far.
double BytesSliced();

// The page's document and URL for downloads: every download started, as
// "name=bytes".
void FakeDocumentForDownloads();
std::vector<std::string> Downloads();

// The browser's pickers: the next open and save picker answer a new handle
// of that name, or are cancelled (an empty name). The options of the last
// save picker are kept as JSON, its start-in handle as its pick's name.
void FakePickers(const std::string& openAnswer, const std::string& saveAnswer);
std::string LastSavePickerOptions();
std::string LastPickerStartIn();

// An audio context that records what is made and played: each event one
// line, "buffer <channels> <frames> <rate> <first sample of each channel>",
// "start <buffer number>", "stop <buffer number>", "tone".
void FakeAudioContext();
std::vector<std::string> AudioEvents();
// No audio at all, as in a browser without it.
void NoAudioContext();

}  // namespace velmora::testing
