#pragma once
// Where the practice record is kept between sittings: read from the XDG
// state folder at the start, written whole after every counted task through
// the file writer, so that a crash or a full disk leaves the last whole
// record. A record that cannot be read (damaged, cut short, of a newer
// Telm) is kept aside under a dated name and a fresh one started; a record
// that is a link, a folder or not writable is not touched, and practice
// goes on in memory. Every such case is said in a message for the window.

#include <cstdint>
#include <optional>
#include <string>

#include "tasks/practice_record.h"

struct LoadedPractice {
    telm::tasks::PracticeRecord record;
    // Whether the record may be written back to path.
    bool saving = false;
    // What the pupil should know: a record kept aside, or not saved and why.
    std::string message;
};

class PracticeStore {
  public:
    // The record at path (nothing: no folder to keep it in), or a fresh one
    // from seed when there is none.
    PracticeStore(std::optional<std::string> path, std::int64_t today, std::uint64_t seed);

    const LoadedPractice& loaded() const { return loaded_; }

    // Writes the record whole; false with the reason in message() when it
    // cannot, after which practice goes on unsaved.
    bool save(const telm::tasks::PracticeRecord& record);
    const std::string& message() const { return loaded_.message; }
    bool saving() const { return loaded_.saving; }

    // The record's place by the XDG rules for this process's environment.
    static std::optional<std::string> defaultPath();
    // Today in the local calendar, as days since 1970-01-01.
    static std::int64_t today();

  private:
    std::optional<std::string> path_;
    LoadedPractice loaded_;
};
