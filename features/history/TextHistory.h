#pragma once
#include "platform/Text.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The texts kept for the player, one file each in a folder of the parameters folder, in code
// page 1251 as the editor holds them: what left the editor without the player's say (the text
// of a run that crashed or closed, a text replaced by opening a file, by a restore, by clearing
// the field, by a replace over the whole text). Newest first, at most kMostTexts of them and
// kMostBytes in all; a text the same as a kept one is kept once, as the newer. A file's name
// says when its text was kept, its size and its sum, so that listing the texts reads none of
// them. Each run writes its own running text under a name of its own, and a run never removes
// what another run still running may offer. Safe to call from any thread.
class TextHistory {
public:
    static constexpr int kMostTexts = 20;
    static constexpr int64_t kMostBytes = int64_t(64) << 20;

    struct Kept {
        QString file;
        int64_t time = 0; // milliseconds since the epoch
        int64_t size = 0;
        uint64_t sum = 0;
    };
    enum class Result : uint8_t { Kept, Empty, TooLarge, Failed };

    // `folder`: the history's own folder (made when first written).
    explicit TextHistory(QString folder);

    const QString& Folder() const { return m_folder; }
    // The kept texts, newest first; nothing of them is read.
    std::vector<Kept> Texts() const;
    // A kept text's first words, for a menu (its first bytes read).
    Text FirstWords(const Kept& kept, size_t most = 40) const;
    std::optional<Text> Read(const Kept& kept) const;

    // Keeps a text, written whole or not at all; then the oldest texts go beyond the limits,
    // unless another run still running may offer them.
    Result Keep(TextView text, int64_t time);
    // This run's running text, replaced by each call (an empty text leaves none): the next
    // start keeps it, whether the run closed, crashed or lost its power.
    Result WriteRunning(TextView text, int64_t time);
    // At start: the running texts of runs that no longer run become kept ones, as do the texts
    // older versions kept in `legacyFolder` (recovery.txt, recovery-previous.txt). How many came
    // in.
    int AdoptEnded(const QString& legacyFolder = {});
    // Every kept text removed (another run's running text stays).
    void Clear();

    // This run is one of those that may offer the texts (until Leave, or the process's end).
    void Join();
    void Leave();

private:
    QString Name(int64_t time, TextView bytes) const;
    bool Write(const QString& file, TextView bytes) const;
    void MakeFolder() const;
    // Makes `file` (a running text, or one of an older version) a kept text.
    void Adopt(const QString& file, int64_t time, int64_t size, uint64_t sum);
    void Trim();
    bool OthersRunning() const;

    QString m_folder;
};
