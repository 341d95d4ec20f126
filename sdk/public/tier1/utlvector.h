// A growable contiguous array. Elements keep their order; removing one moves
// the later ones down.
#pragma once

#include <new>
#include <stdlib.h>
#include <type_traits>

template <class T> class CUtlVector
{
public:
    CUtlVector() : m_pElements(nullptr), m_Size(0), m_Capacity(0) {}
    CUtlVector(const CUtlVector& other) : CUtlVector() { CopyFrom(other); }
    ~CUtlVector() { Purge(); }

    // Copies the elements; storage already held is kept and reused.
    CUtlVector& operator=(const CUtlVector& other)
    {
        if (this != &other)
        {
            RemoveAll();
            CopyFrom(other);
        }
        return *this;
    }

    int Count() const { return m_Size; }
    bool IsValidIndex(int i) const { return i >= 0 && i < m_Size; }

    T& operator[](int i) { return m_pElements[i]; }
    const T& operator[](int i) const { return m_pElements[i]; }
    T* Base() { return m_pElements; }
    const T* Base() const { return m_pElements; }

    // Appends a copy of src; returns its index.
    int AddToTail(const T& src)
    {
        if (m_Size == m_Capacity)
            Grow();
        new (&m_pElements[m_Size]) T(src);
        return m_Size++;
    }

    // Makes room for at least capacity elements without growing again.
    void EnsureCapacity(int capacity)
    {
        if (capacity > m_Capacity)
            Reallocate(capacity);
    }

    // Sets the count of an array of plain bytes, such as floats read from a
    // file: elements added hold whatever their storage held until the caller
    // writes them; elements past the new count are dropped.
    void SetCountUninitialized(int count)
    {
        static_assert(std::is_trivially_copyable<T>::value &&
                          std::is_trivially_destructible<T>::value,
                      "only for elements that are plain bytes");
        EnsureCapacity(count);
        m_Size = count;
    }

    // Removes element i; the later elements move down one place.
    void Remove(int i)
    {
        for (int j = i; j + 1 < m_Size; ++j)
            m_pElements[j] = m_pElements[j + 1];
        m_pElements[--m_Size].~T();
    }

    // Index of the first element equal to src, or -1.
    int Find(const T& src) const
    {
        for (int i = 0; i < m_Size; ++i)
            if (m_pElements[i] == src)
                return i;
        return -1;
    }

    // Empties the array and keeps its storage.
    void RemoveAll()
    {
        while (m_Size > 0)
            m_pElements[--m_Size].~T();
    }

    // Empties the array and frees its storage.
    void Purge()
    {
        RemoveAll();
        free(m_pElements);
        m_pElements = nullptr;
        m_Capacity = 0;
    }

private:
    void CopyFrom(const CUtlVector& other)
    {
        for (int i = 0; i < other.m_Size; ++i)
            AddToTail(other.m_pElements[i]);
    }

    void Grow() { Reallocate(m_Capacity > 0 ? m_Capacity * 2 : 4); }

    void Reallocate(int newCapacity)
    {
        T* pNew = static_cast<T*>(malloc(sizeof(T) * static_cast<size_t>(newCapacity)));
        if (!pNew)
            throw std::bad_alloc();
        for (int i = 0; i < m_Size; ++i)
        {
            new (&pNew[i]) T(m_pElements[i]);
            m_pElements[i].~T();
        }
        free(m_pElements);
        m_pElements = pNew;
        m_Capacity = newCapacity;
    }

    T* m_pElements;
    int m_Size;
    int m_Capacity;
};
