#pragma once
#include "markup/PreviewRender.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class LineStore;
class TextModel;
struct ModelChange;
struct TextEdit;

// Which of the game's tags are open where, for the whole text, kept up to date from the model's
// change notices. The lines are grouped in runs of a few hundred; each run keeps what it does
// to the tags (the closings that find no opening inside it, the openings that find no closing
// inside it), found again only after an edit inside it. So what surrounds any part of the text is
// known from a walk over the runs' summaries and at most two runs read again, whatever the
// text's size: a keystroke in a huge text costs no more than in a small one.
class TagIndex : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t kRunLines = 256;

    // `runLines`: the lines of a run (small ones in tests, so that a short text has many).
    explicit TagIndex(const TextModel& model, QObject* parent = nullptr,
                      int64_t runLines = kRunLines);

    // What surrounds the lines from `first` to `last`: the tags opened before `first` and not
    // closed before it, and the closings after `last` that find no opening after it.
    TagContext Around(int64_t first, int64_t last);
    // Reads the runs not yet known until `budgetMs` has passed; true when all are known. A text
    // just loaded is read in such slices, so that a huge one never holds the window up.
    bool ReadSome(int budgetMs);
    // The lines of the runs not yet known: a whole new text until it is read, a run or two
    // after an edit.
    int64_t UnknownLines() const;
    // The tag problems of the whole text (what FindTagProblems finds in it all), once every run
    // is known: from the runs' summaries alone, so an edit costs the reading of its own run.
    std::optional<int64_t> ProblemCount();
    // The runs that hold problems, as first line and line count, in order (after ProblemCount).
    std::vector<std::pair<int64_t, int64_t>> ProblemRuns();
    // Where the closing that pairs with an opening of `name` stands, when the opening is the
    // `depth`-th still open of its name at the end of line `line` (1: the latest).
    std::optional<std::pair<int64_t, int64_t>> ClosingAfter(int name, int64_t line, int64_t depth);
    // Lines read since the index was made (a measure for tests: edits must not read everything).
    int64_t LinesRead() const { return m_linesRead; }

private:
    struct Opening {
        int name;
        uint32_t ordinal; // which of its line's tags it is: its column is found again by it
        int64_t line;     // from the run's first line
        int64_t col;
    };
    // A tag of the run that finds no partner inside it, in the order of the text.
    struct Edge {
        int name;
        bool closing;
        // A closing: a pair of the run itself is open where it stands, so if it closes anything
        // it closes over that pair.
        bool overPair;
    };
    struct Summary {
        std::vector<std::pair<int, int64_t>> closings; // name, closings with no opening inside
        std::vector<Opening> openings;                 // openings with no closing inside, in order
        std::vector<Edge> edges;
        // The pairs inside the run closed over a pair of the run itself.
        int64_t crossed = 0;
        // Pairs inside the run that close over openings of the run with no closing inside it
        // (from and past indexes into `openings`): crossed when one of those pairs later on.
        std::vector<std::pair<uint32_t, uint32_t>> crossedIfPaired;
    };
    struct Run {
        int64_t lines = 0;
        bool known = false;
        Summary summary;
        int64_t problems = 0;
        // The summary holds, but its openings' columns may have moved (blanks trimmed): they are
        // found again, a line each, when next needed.
        bool columnsMoved = false;
    };

    struct Place {
        int64_t line, col;
    };
    // The walk over the runs before a part and after it, kept from the last question: typing
    // at one place asks about the same runs again and again, and an edit undoes only the walk
    // over the runs it touched.
    struct Before {
        bool valid = false;
        size_t run = 0; // the openings still open at this run's start
        std::vector<std::vector<Place>> open;
    };
    struct After {
        bool valid = false;
        int64_t lines = 0; // the last `lines` lines of the text
        std::vector<int64_t> closings;
    };

    // The answer itself for the last part asked about, kept while no edit touched the text
    // before it (or after it): typing inside the part asks the same again.
    struct ExactBefore {
        bool valid = false;
        int64_t first = 0;
        std::vector<int> open;
        std::vector<std::pair<int64_t, int64_t>> at;
    };
    struct ExactAfter {
        bool valid = false;
        int64_t lines = 0; // the lines after the part
        std::vector<int64_t> closings;
    };

    void Changed(const ModelChange& change);
    // The runs holding the lines an edit touched (as the runs were before it): the first and
    // the last, where the first starts and where the last ends.
    struct Touched {
        size_t first, last;
        int64_t start, end;
    };
    Touched RunsTouched(const TextEdit& edit) const;
    // Follows an edit that kept every line's tags (TextEdit::tagsKept); false when the runs do
    // not allow it, and the edit is then followed as any other.
    bool FollowTagsKept(const TextEdit& edit);
    // Follows an edit inside one line that left its tags as they were (typing a word, taking a
    // letter back): the tags after it on its line move along, every summary holds. False when
    // the edit may have made or broken a tag.
    bool FollowTagsMovedInLine(const TextEdit& edit);
    // Finds the run's openings' columns again after blanks moved them.
    void FindColumns(Run& run, int64_t firstLine);
    void Reset();
    // Splits runs that edits made long, so that no edit reads more than a few thousand lines.
    void Split();
    // What the `count` lines from `first` do to the tags. Reads nothing but the lines: the
    // helper of ReadSome runs it beside the window's thread.
    static Summary Summarise(const LineStore& lines, int64_t first, int64_t count);
    // The same on the window's thread, counted in LinesRead.
    Summary Read(int64_t first, int64_t count);
    const Summary& Known(size_t run, int64_t firstLine);

    const TextModel& m_model;
    const int64_t m_runLines;
    std::vector<Run> m_runs;
    Before m_before;
    After m_after;
    ExactBefore m_exactBefore;
    ExactAfter m_exactAfter;
    int64_t m_linesRead = 0;
    bool m_countValid = false;
    int64_t m_count = 0;
};
