// The editor model and documents, each against a baseline measured in the same run: reading
// the file into one buffer, writing it with plain file I/O, one memcpy of the same bytes, or
// the same edit on a 1 MB text.
#include "bench/BenchSupport.h"
#include "editor/DocumentFile.h"
#include "editor/TextModel.h"
#include "platform/FileIo.h"
#include "platform/MemoryTuning.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>

using namespace Bench;

namespace {

constexpr size_t kBig = 100 * kMB;

QString BigFile() {
    static const QString path = [] {
        const QString p =
            QDir::temp().filePath(QStringLiteral("ornivo-bench-%1.txt").arg(Plain(kBig).size()));
        QFile f(p);
        if (f.size() != static_cast<qint64>(Plain(kBig).size())) {
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(Plain(kBig).data(), static_cast<qint64>(Plain(kBig).size()));
        }
        return p;
    }();
    return path;
}

void Report(benchmark::State& state, double ours, double ref, double aim) {
    state.counters["ours_ms"] = ours * 1000;
    state.counters["ref_ms"] = ref * 1000;
    state.counters["ratio"] = ref > 0 ? ours / ref : 0;
    state.counters["aim"] = aim;
}

// Opening a 100 MB file into the model, against reading it into one buffer.
void OpenFile(benchmark::State& state) {
    const QString path = BigFile();
    std::vector<double> ours, ref;
    double memory = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        Text raw = FileIo::Read(path);
        benchmark::DoNotOptimize(raw.data());
        ref.push_back(Seconds(a));
        Text().swap(raw);
        TextModel model;
        a = Clock::now();
        DocumentFile::Load(model, path);
        ours.push_back(Seconds(a));
        state.SetIterationTime(ours.back());
        memory = double(model.Lines().MemoryUse()) / double(Plain(kBig).size());
    }
    Report(state, Median(ours), Median(ref), 2.5);
    state.counters["memory_x_file"] = memory;
}
BENCHMARK(OpenFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The memory the model holds after opening the file, measured by the allocator (bytes handed
// out, mapped blocks included) rather than added up from the model's own sizes; reported in MB
// against the file's size, the ratio being the bytes of memory per byte of text.
void ModelMemoryAfterLoad(benchmark::State& state) {
    const QString path = BigFile();
    double held = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const struct mallinfo2 before = mallinfo2();
        {
            TextModel model;
            DocumentFile::Load(model, path);
            const struct mallinfo2 after = mallinfo2();
            held = double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd);
        }
        state.SetIterationTime(1);
    }
    const double file = double(Plain(kBig).size());
    state.counters["ours_ms"] = held / kMB; // MB, in the table's first column
    state.counters["ref_ms"] = file / kMB;
    state.counters["ratio"] = held / file;
    state.counters["aim"] = 0;
    state.counters["in_MB"] = 1;
}
BENCHMARK(ModelMemoryAfterLoad)->UseManualTime()->Iterations(1);

// Saving it, against writing the same bytes with plain file I/O.
void SaveFile(benchmark::State& state) {
    TextModel model;
    model.Load(Plain(kBig));
    const QString target = QDir::temp().filePath(QStringLiteral("ornivo-bench-save.txt"));
    std::vector<double> ours, ref;
    for (auto _ : state) {
        auto a = Clock::now();
        {
            QFile f(target);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(Plain(kBig).data(), static_cast<qint64>(Plain(kBig).size()));
        }
        ref.push_back(Seconds(a));
        a = Clock::now();
        DocumentFile::Save(model, target);
        ours.push_back(Seconds(a));
        state.SetIterationTime(ours.back());
    }
    QFile::remove(target);
    Report(state, Median(ours), Median(ref), 3);
}
BENCHMARK(SaveFile)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Loading from memory, against one memcpy of the bytes.
void LoadFromMemory(benchmark::State& state) {
    Compare(state, Plain(kBig).size(), 0, [] {
        TextModel model;
        model.Load(Plain(kBig));
        benchmark::DoNotOptimize(model.LineCount());
    });
}
BENCHMARK(LoadFromMemory)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A 200 MB document of every byte value (lines of any length up to 200, a 100 000-byte line
// now and then, LF breaks) opened, edited in the middle, saved and compared byte for byte,
// against reading and writing the same bytes with plain file I/O. A document that does not
// come back as it was fails the benchmark.
void RoundTripTwoHundredMegabytes(benchmark::State& state) {
    const size_t size = Size(200 * kMB);
    Text bytes;
    bytes.reserve(size + 200000);
    uint32_t seed = 12345;
    while (bytes.size() < size) {
        seed = seed * 1103515245u + 12345u;
        const size_t length = (seed >> 8) % 200 + ((seed & 0xFFF) == 7 ? 100000 : 0);
        for (size_t i = 0; i < length; ++i) {
            const char c = static_cast<char>((seed >> 16) + i * 7);
            bytes += c == '\r' || c == '\n' ? 'x' : c;
        }
        bytes += '\n';
    }
    const QString source = QDir::temp().filePath(QStringLiteral("ornivo-bench-round.txt"));
    const QString copy = QDir::temp().filePath(QStringLiteral("ornivo-bench-round-copy.txt"));
    FileIo::WriteAtomically(source, bytes);
    std::vector<double> ours, ref;
    for (auto _ : state) {
        auto a = Clock::now();
        {
            Text raw = FileIo::Read(source);
            QFile f(copy);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(raw.data(), static_cast<qint64>(raw.size()));
        }
        ref.push_back(Seconds(a));
        a = Clock::now();
        {
            TextModel model;
            DocumentFile::Load(model, source);
            model.MoveCaret({model.LineCount() / 2, 3}, false);
            model.TypeText("!");
            model.Backspace();
            DocumentFile::Save(model, copy);
        }
        ours.push_back(Seconds(a));
        state.SetIterationTime(ours.back());
        if (FileIo::Read(copy) != bytes) { // a wrong result is no measurement: the run fails
            std::fprintf(stderr, "RoundTripTwoHundredMegabytes: the document changed\n");
            std::exit(1);
        }
    }
    QFile::remove(source);
    QFile::remove(copy);
    Report(state, Median(ours), Median(ref), 0);
}
BENCHMARK(RoundTripTwoHundredMegabytes)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A 100 MB selection replaced by 100 MB, and the undo, against one memcpy of 100 MB.
void ReplaceAndUndo(benchmark::State& state) {
    TextModel model;
    model.Load(Plain(kBig));
    Text replacement = Plain(kBig);
    for (char& c : replacement)
        if (c == 'o')
            c = 'a';
    std::vector<double> replace, undo, ref;
    for (auto _ : state) {
        ref.push_back(MemcpySeconds(Plain(kBig).size()));
        model.SelectAll();
        auto a = Clock::now();
        model.SetSelText(replacement);
        replace.push_back(Seconds(a));
        a = Clock::now();
        model.Undo();
        undo.push_back(Seconds(a));
        state.SetIterationTime(replace.back() + undo.back());
    }
    Report(state, Median(replace), Median(ref), 0);
    state.counters["undo_ratio"] = Median(undo) / Median(ref);
}
BENCHMARK(ReplaceAndUndo)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Undoing a 10 MB replace, against one memcpy of 10 MB.
void UndoTenMegabytes(benchmark::State& state) {
    TextModel model;
    model.Load(Plain(kBig));
    const Text ten(Size(10 * kMB), 'z');
    std::vector<double> ours, ref;
    for (auto _ : state) {
        model.SetSelStart(0);
        model.SetSelEnd(static_cast<int64_t>(ten.size()));
        model.SetSelText(ten);
        ref.push_back(MemcpySeconds(ten.size()));
        const auto a = Clock::now();
        model.Undo();
        ours.push_back(Seconds(a));
        state.SetIterationTime(ours.back());
    }
    Report(state, Median(ours), Median(ref), 0);
}
BENCHMARK(UndoTenMegabytes)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// One character typed and deleted at random places of a 1.5-million-line text, against the
// same on a 1 MB text: the cost must not grow with the text.
void EditAtRandomPlaces(benchmark::State& state) {
    TextModel big, small;
    big.Load(Plain(kBig));
    small.Load(Plain(kMB));
    auto edit = [](TextModel& m) {
        std::mt19937 rng(7);
        std::uniform_int_distribution<int64_t> line(0, m.LineCount() - 1);
        const auto a = Clock::now();
        for (int i = 0; i < 2000; ++i) {
            m.MoveCaret({line(rng), 5}, false);
            m.TypeText("x");
            m.Backspace();
        }
        return Seconds(a) / 2000;
    };
    std::vector<double> ours, ref;
    for (auto _ : state) {
        ours.push_back(edit(big));
        ref.push_back(edit(small));
        state.SetIterationTime(ours.back());
    }
    Report(state, Median(ours), Median(ref), 0);
    state.counters["ours_us"] = Median(ours) * 1e6;
}
BENCHMARK(EditAtRandomPlaces)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

// Offset to position and back at random places, against the same on a 1 MB text.
void OffsetConversions(benchmark::State& state) {
    TextModel big, small;
    big.Load(Plain(kBig));
    small.Load(Plain(kMB));
    auto convert = [](TextModel& m) {
        std::mt19937 rng(11);
        std::uniform_int_distribution<int64_t> offset(0, m.Lines().TextLength());
        int64_t sum = 0;
        const auto a = Clock::now();
        for (int i = 0; i < 100000; ++i)
            sum += m.OffsetOf(m.PosOf(offset(rng)));
        benchmark::DoNotOptimize(sum);
        return Seconds(a) / 100000;
    };
    std::vector<double> ours, ref;
    for (auto _ : state) {
        ours.push_back(convert(big));
        ref.push_back(convert(small));
        state.SetIterationTime(ours.back());
    }
    Report(state, Median(ours), Median(ref), 0);
}
BENCHMARK(OffsetConversions)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse(); // as the program itself does
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
