#pragma once
#include "editor/EditorView.h"
#include "features/tagcheck/LongLineTags.h"
#include "markup/TagCheck.h"
#include "markup/TagIndex.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

class PaletteColors;

// The tags of the editor, drawn apart and checked as the player types: each tag of the game
// in a quieter shade, a colour tag's name in its colour; the tag at the caret and its partner
// boxed; broken tags underlined with a red wave, the reason in a tooltip; the problems of the
// whole text counted. Switched off, it is no marker of the editor and follows nothing.
class TagMarks : public QObject, public LineMarker {
    Q_OBJECT
public:
    // `tags`: the index of the whole text that the marks share with the preview.
    TagMarks(EditorView& editor, const PaletteColors& palette, TagIndex& tags,
             QObject* parent = nullptr);
    ~TagMarks() override;

    void SetEnabled(bool on);
    bool Enabled() const { return m_index != nullptr; }
    // The problems of the whole text: nothing while a text just loaded is still being read.
    std::optional<int64_t> ProblemCount() const { return m_count; }
    // Reads what is left to read now and counts (what the count's timer would do soon).
    void CountNow();
    // The next problem after a place (its tag's start), round from the text's start.
    std::optional<TextPos> NextProblem(TextPos from);
    // With the place on or beside a tag that has a partner: the partner's place and length.
    std::optional<std::pair<TextPos, int64_t>> PartnerOf(TextPos pos);
    // The same place inside the partner's name (for Ctrl+Shift+B): nothing unless `pos` is
    // inside a tag.
    std::optional<TextPos> JumpFrom(TextPos pos);

    // Light palette colours (white, yellow, wheat...) do not read on the editor's white: their
    // names are drawn on a dark chip instead.
    static bool NeedsChip(QColor color);

    MarkShape Shape() const override { return MarkShape::DoubleLine; }
    QColor MarkColor() const override { return QColor::fromRgb(kTagProblemRgb); }
    void MarksOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) override;
    void ColorsOf(int64_t line, std::vector<ColorSpan>& out) override;
    void BoxesOf(int64_t line, std::vector<std::pair<int64_t, int64_t>>& out) override;
    QString ToolTipAt(TextPos pos) override;

signals:
    void CountChanged();

private:
    // The lines being looked at, their tags paired within the whole text, and their problems.
    struct Part {
        bool valid = false;
        int64_t first = 0, last = -1;
        Text text;                  // the lines joined by CR LF
        std::vector<size_t> starts; // where each line starts in `text`
        // A line of many kilobytes stands in `text` by its tags alone, one after another; each
        // tag's place there and its column in the line.
        struct LongLine {
            int64_t line;
            std::vector<std::pair<size_t, int64_t>> tags;
            // Too many tags to show: the line stands by what it leaves open and closes, and is
            // drawn plain.
            bool plain = false;
        };
        std::vector<LongLine> longLines;
        TagContext context;
        // What surrounds the part was not known yet (a new text still being read): its own
        // pairs are shown, and no problem until it is read.
        bool partial = false;
        std::vector<PairedTag> tags;
        std::vector<TagProblem> problems;
    };
    const Part& PartOf(int64_t line);
    void Fill(Part& part, int64_t first, int64_t last);
    TextPos PosIn(const Part& part, size_t at) const;
    // Where a place of the text stands in the part; nothing for a place of a long line that no
    // tag covers, or past a line's end.
    std::optional<size_t> OffsetIn(const Part& part, TextPos pos) const;
    const Part::LongLine* LongLineOf(const Part& part, int64_t line) const;
    // The range of the part that holds a line.
    std::pair<size_t, size_t> LineRange(const Part& part, int64_t line) const;
    // The index in the part's tags of the tag at an offset of the part's text, or -1.
    int64_t TagIndexAt(const Part& part, size_t offset) const;
    // The part's tag (index into tags) that `pos` is on or beside, or -1.
    int64_t TagAt(const Part& part, TextPos pos, bool inside) const;
    void Changed(const ModelChange& change);
    void Count();

    // The tags of each long line (column, length), found once and kept while no edit touches
    // the line: typing beside a line of megabytes does not read it again.
    // The tags of the long lines shown, kept and followed through edits inside them.
    std::map<int64_t, LongLineTags> m_longTags;

    QPointer<EditorView> m_editor;
    const PaletteColors& m_palette;
    TagIndex& m_tags;
    TagIndex* m_index = nullptr; // while switched on
    Part m_part;
    std::optional<int64_t> m_count;
    QTimer m_counting;
    // The palette's colours as drawn, worked out once per palette.
    std::vector<LineMarker::ColorSpan> m_looks;
    // The boxed pair at the caret, worked out once per change.
    bool m_pairKnown = false;
    std::vector<std::pair<TextPos, int64_t>> m_pair;
};
