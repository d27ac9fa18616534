// Arbitrary bytes as a practice record, and as a pupil's value answer. A
// record that reads must write back as the same record, give a task with a
// right answer, and stay a record after an answer is counted; anything else
// must read as no record, never half of one. A value answer must be judged
// with a message, whatever the bytes.

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "tasks/practice_record.h"
#include "tasks/value_answer.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

using telm::tasks::PracticeRecord;

void recordStaysARecord(const PracticeRecord& record) {
    const auto again = telm::tasks::readRecord(telm::tasks::recordJson(record));
    require(std::holds_alternative<PracticeRecord>(again));
    require(std::get<PracticeRecord>(again) == record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = telm::tasks::readRecord(text);
    if (const PracticeRecord* record = std::get_if<PracticeRecord>(&read)) {
        recordStaysARecord(*record);
        const telm::tasks::Task task = telm::tasks::nextTask(*record);
        require(task.level >= telm::tasks::kMinLevel && task.level <= record->level);
        require(telm::tasks::answerText(task).has_value());
        PracticeRecord answered = *record;
        telm::tasks::recordAnswer(answered, task, size % 2 == 0, 20818);
        recordStaysARecord(answered);
    }

    telm::tasks::Task value;
    value.kind = telm::tasks::TaskKind::Value;
    value.function = telm::Function::Tg;
    value.relation = "X1-X2";
    value.count = 2;
    value.angles = {45, 30};
    require(!telm::tasks::judgeValue(value, text).message.empty());
    return 0;
}
