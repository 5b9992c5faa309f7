// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A photo's object ids: a list of integers saved as their count followed by
// each value. Every photo of an album holds one, and nearly all hold a few
// ids or none, so the first few lie inside the list itself; only a longer
// list takes memory of its own.
#include <QList>

#include <memory>

class TReader;
class TWriter;

class TStreamIntList {
public:
    TStreamIntList() = default;
    TStreamIntList(const TStreamIntList&) = delete;
    TStreamIntList& operator=(const TStreamIntList&) = delete;

    int Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    int ValueAt(int index) const { return Data()[index]; }
    QList<int> Values() const;

    // Appends the value; duplicates are allowed.
    void Add(int value);
    int IndexOf(int value) const;
    // Appends the values of other in order; other may be this list.
    void AddAll(const TStreamIntList& other);
    // Removes every item with that value.
    void RemoveValue(int value);
    void Delete(int index);
    void Clear();
    bool Contains(int value) const { return IndexOf(value) >= 0; }

    void SaveToWriter(TWriter& writer) const;
    // Appends the values read to those the list holds.
    void LoadFromReader(TReader& reader, int version);

private:
    static constexpr int InlineCount = 4;

    const int* Data() const { return m_more ? m_more.get() : m_inline; }
    int* Data() { return m_more ? m_more.get() : m_inline; }
    // Room for at least count values.
    void Reserve(qsizetype count);

    std::unique_ptr<int[]> m_more;
    int m_count = 0;
    int m_capacity = InlineCount;
    int m_inline[InlineCount] = {};
};
