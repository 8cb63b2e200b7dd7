// Real server messages, truncated, spliced and with bytes flipped many thousand times, all read by
// one model: no input may crash the parser, read out of bounds (the sanitizer build watches) or
// leave a value in the model that is not a number or out of its range.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Support/AgentConfig.h"
#include "Support/ModelChecks.h"
#include "Support/Recording.h"
#include "WorldModel/WorldModel.h"

namespace {

// A small generator with a fixed sequence on every platform.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t state;
};

// Bytes that matter to the reader, and a few that never occur in a server message.
const std::string interestingBytes =
    std::string("()  0123456789.-+eE naxinfFGLRPB12") + '\0' + "\xff\x7f\t\n";

std::string mutate(const std::vector<std::string>& corpus, SplitMix& random) {
    std::string text = corpus[random.below(corpus.size())];
    switch (random.below(5)) {
    case 0:  // cut off
        text.resize(random.below(text.size() + 1));
        break;
    case 1: {  // the head of one message with the tail of another
        const std::string& other = corpus[random.below(corpus.size())];
        text = text.substr(0, random.below(text.size() + 1)) + other.substr(random.below(other.size() + 1));
        break;
    }
    case 2:  // a few bytes changed
        for (std::size_t n = 1 + random.below(8); n > 0 && !text.empty(); --n) {
            const char byte = random.below(4) == 0 ? static_cast<char>(random.next())
                                                   : interestingBytes[random.below(interestingBytes.size())];
            text[random.below(text.size())] = byte;
        }
        break;
    case 3: {  // a stretch removed
        const std::size_t at = random.below(text.size() + 1);
        text.erase(at, random.below(64));
        break;
    }
    default: {  // a stretch of the message repeated elsewhere
        const std::size_t from = random.below(text.size() + 1);
        const std::string stretch = text.substr(from, random.below(256));
        text.insert(random.below(text.size() + 1), stretch);
        break;
    }
    }
    return text;
}

}  // namespace

TEST(ParserMutations, NoMutatedMessageCorruptsTheModel) {
    setAgentConfig(9, "Probe");
    std::vector<std::string> corpus = readRecording("nao-type0.txt");
    for (const std::string& message : readRecording("nao-type4.txt"))
        corpus.push_back(message);
    corpus.push_back(readRecording("hear-self.txt").front());

    constexpr int mutations = 30000;
    WorldModel model;
    SplitMix random(20261218);
    for (int i = 0; i < mutations; ++i) {
        const std::string text = mutate(corpus, random);
        model.parse(text);
        const std::vector<std::string> problems = unsoundFields(model);
        ASSERT_TRUE(problems.empty()) << "after mutation " << i << ": " << problems.front() << "\n" << text;
        // Now and then a real message, so that the model keeps a side, a number and sightings.
        if (i % 7 == 0)
            model.parse(corpus[random.below(corpus.size())]);
    }
}
