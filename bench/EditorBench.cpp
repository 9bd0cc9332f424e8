// Editor model benchmarks. Each reports its time as a ratio to a baseline measured in the same
// run on the same machine: reading the file into one buffer, or one memcpy of the same bytes.
#include "editor/DocumentFile.h"
#include "editor/TextModel.h"
#include "platform/FileIo.h"
#include "platform/MemoryTuning.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Ratios are reported as the median over the iterations, so that one disturbed run does not
// decide the figure.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// About 100 MB in 1.5 million lines of Latin and Cyrillic text, CR LF breaks.
const Text& BigText() {
    static const Text text = [] {
        Text t;
        t.reserve(105u << 20);
        const char* words[] = {
            "[b]Hello[/b]",    "\xCF\xF0\xE8\xE2\xE5\xF2", "world", "\xEC\xE8\xF0",
            "[red]gift[/red]", "\xE8\xE3\xF0\xE0",         "chat",  "forum topic"};
        for (int line = 0; line < 1500000; ++line) {
            for (int w = 0; w < 6; ++w) {
                t += words[(line * 7 + w * 3) % 8];
                t += ' ';
            }
            t += std::to_string(line);
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

QString BigFile() {
    static const QString path = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("ornivo-bench-100mb.txt"));
        QFile f(p);
        if (f.size() != static_cast<qint64>(BigText().size())) {
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(BigText().data(), static_cast<qint64>(BigText().size()));
        }
        return p;
    }();
    return path;
}

double MemcpySeconds(size_t bytes) {
    static Text from(bytes, 'x'), to(bytes, 'y');
    from.resize(bytes);
    to.resize(bytes);
    const auto a = Clock::now();
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    return Seconds(a, Clock::now());
}

// Loading a 100 MB file into the model, against reading it into one buffer.
void LoadFile(benchmark::State& state) {
    const QString path = BigFile();
    std::vector<double> ratios;
    double memory = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        Text raw = FileIo::Read(path);
        benchmark::DoNotOptimize(raw.data());
        const double read = Seconds(a, Clock::now());
        raw.clear();
        raw.shrink_to_fit();
        TextModel model;
        a = Clock::now();
        DocumentFile::Load(model, path);
        const double load = Seconds(a, Clock::now());
        state.SetIterationTime(load);
        ratios.push_back(load / read);
        memory = double(model.Lines().MemoryUse()) / double(BigText().size());
    }
    state.counters["x_read"] = Median(ratios);
    state.counters["memory_x_file"] = memory;
}
BENCHMARK(LoadFile)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Replacing a 100 MB selection with 100 MB, and undoing it, against one memcpy of 100 MB.
void ReplaceSelection(benchmark::State& state) {
    TextModel model;
    model.Load(BigText());
    Text replacement = BigText();
    for (char& c : replacement)
        if (c == 'a')
            c = 'o';
    std::vector<double> replaceRatios, undoRatios;
    for (auto _ : state) {
        const double copy = MemcpySeconds(BigText().size());
        model.SelectAll();
        auto a = Clock::now();
        model.SetSelText(replacement);
        const double replace = Seconds(a, Clock::now());
        a = Clock::now();
        model.Undo();
        const double undo = Seconds(a, Clock::now());
        state.SetIterationTime(replace + undo);
        replaceRatios.push_back(replace / copy);
        undoRatios.push_back(undo / copy);
    }
    state.counters["replace_x_memcpy"] = Median(replaceRatios);
    state.counters["undo_x_memcpy"] = Median(undoRatios);
}
BENCHMARK(ReplaceSelection)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Typing a character in the middle of the text: the cost must not grow with the text, so the
// same edit is timed on 100 MB and on 1 MB.
void TypeInTheMiddle(benchmark::State& state) {
    TextModel big, small;
    big.Load(BigText());
    small.Load(TextView(BigText()).substr(0, 1u << 20));
    auto typeOnce = [](TextModel& m) {
        const int64_t middle = m.LineCount() / 2;
        m.MoveCaret({middle, 10}, false);
        const auto a = Clock::now();
        for (int i = 0; i < 1000; ++i)
            m.TypeText("x");
        return Seconds(a, Clock::now()) / 1000;
    };
    std::vector<double> ratios;
    for (auto _ : state) {
        const double onBig = typeOnce(big);
        const double onSmall = typeOnce(small);
        state.SetIterationTime(onBig);
        ratios.push_back(onBig / onSmall);
    }
    state.counters["x_on_1MB"] = Median(ratios);
}
BENCHMARK(TypeInTheMiddle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program itself does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
