// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/StreamIntList.h"

#include "model/Reader.h"
#include "model/StreamError.h"
#include "model/Writer.h"

#include <algorithm>
#include <climits>
#include <new>

QList<int> TStreamIntList::Values() const
{
    return QList<int>(Data(), Data() + m_count);
}

void TStreamIntList::Reserve(qsizetype count)
{
    if (count <= m_capacity)
        return;
    if (count > INT_MAX)
        throw std::bad_alloc();
    const int capacity
        = int(std::min<qsizetype>(INT_MAX, std::max<qsizetype>(count, qsizetype(m_capacity) * 2)));
    auto more = std::make_unique_for_overwrite<int[]>(size_t(capacity));
    std::copy_n(Data(), m_count, more.get());
    m_more = std::move(more);
    m_capacity = capacity;
}

void TStreamIntList::Add(int value)
{
    Reserve(m_count + 1);
    Data()[m_count++] = value;
}

int TStreamIntList::IndexOf(int value) const
{
    const int* const begin = Data();
    const int* const found = std::find(begin, begin + m_count, value);
    return found == begin + m_count ? -1 : int(found - begin);
}

void TStreamIntList::AddAll(const TStreamIntList& other)
{
    // Counted before growing: other may be this list, whose values move when it grows.
    const int count = other.m_count;
    Reserve(qsizetype(m_count) + count);
    std::copy_n(other.Data(), count, Data() + m_count);
    m_count += count;
}

void TStreamIntList::RemoveValue(int value)
{
    int* const begin = Data();
    m_count = int(std::remove(begin, begin + m_count, value) - begin);
}

void TStreamIntList::Delete(int index)
{
    int* const begin = Data();
    std::copy(begin + index + 1, begin + m_count, begin + index);
    --m_count;
}

void TStreamIntList::Clear()
{
    m_more.reset();
    m_count = 0;
    m_capacity = InlineCount;
}

void TStreamIntList::SaveToWriter(TWriter& writer) const
{
    writer.WriteInteger(m_count);
    for (int i = 0; i < m_count; ++i)
        writer.WriteInteger(Data()[i]);
}

void TStreamIntList::LoadFromReader(TReader& reader, int /*version*/)
{
    const int n = reader.ReadInteger();
    // Every integer takes at least two bytes, so a count above the bytes left
    // is a damaged file, and room is made for no more than they could hold.
    if (n > reader.Remaining())
        throw EStreamError::ReadError();
    if (n <= 0)
        return;
    Reserve(m_count + std::min<qsizetype>(n, reader.Remaining() / 2));
    for (int i = 0; i < n; ++i)
        Add(reader.ReadInteger());
}
