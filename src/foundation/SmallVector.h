#pragma once
// A vector that keeps its first N elements inside itself and moves to the heap only beyond them. The model holds
// one path per performer and set, each with two nodes and one segment, one subset and one motion path: kept in
// place they cost no allocation of their own. Iterators are pointers; like std::vector's they are invalidated by
// growth, and here also by moving or swapping the vector while its elements are in place.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace crv {

template <class T, std::size_t N> class SmallVector {
    static_assert(N > 0, "a SmallVector keeps at least one element in place");

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    SmallVector() noexcept = default;
    SmallVector(size_type n, const T& value) { assign(n, value); }
    explicit SmallVector(size_type n) { resize(n); }
    SmallVector(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category> SmallVector(It first, It last)
    {
        assign(first, last);
    }
    SmallVector(const SmallVector& other) { prv_CopyFrom(other); }
    SmallVector(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>) { prv_TakeFrom(other); }
    SmallVector& operator=(const SmallVector& other)
    {
        if (this != &other) {
            clear();
            prv_CopyFrom(other);
        }
        return *this;
    }
    SmallVector& operator=(SmallVector&& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (this != &other) {
            prv_Release();
            prv_TakeFrom(other);
        }
        return *this;
    }
    SmallVector& operator=(std::initializer_list<T> values)
    {
        assign(values.begin(), values.end());
        return *this;
    }
    ~SmallVector() { prv_Release(); }

    iterator begin() noexcept { return m_data; }
    const_iterator begin() const noexcept { return m_data; }
    const_iterator cbegin() const noexcept { return m_data; }
    iterator end() noexcept { return m_data + m_size; }
    const_iterator end() const noexcept { return m_data + m_size; }
    const_iterator cend() const noexcept { return m_data + m_size; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    size_type size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    size_type capacity() const noexcept { return m_capacity; }
    // True while the elements are kept inside the vector itself.
    bool IsInPlace() const noexcept { return m_data == prv_Inline(); }

    T* data() noexcept { return m_data; }
    const T* data() const noexcept { return m_data; }
    T& operator[](size_type i) { return m_data[i]; }
    const T& operator[](size_type i) const { return m_data[i]; }
    T& at(size_type i)
    {
        prv_Check(i);
        return m_data[i];
    }
    const T& at(size_type i) const
    {
        prv_Check(i);
        return m_data[i];
    }
    T& front() { return m_data[0]; }
    const T& front() const { return m_data[0]; }
    T& back() { return m_data[m_size - 1]; }
    const T& back() const { return m_data[m_size - 1]; }

    void reserve(size_type n)
    {
        if (n > m_capacity)
            prv_Grow(n);
    }

    void clear() noexcept
    {
        std::destroy(begin(), end());
        m_size = 0;
    }

    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_size == m_capacity) {
            // The new element may be made from one of ours: make it before the old ones move.
            T made(std::forward<Args>(args)...);
            prv_Grow(prv_NextCapacity(m_size + 1));
            ::new (static_cast<void*>(m_data + m_size)) T(std::move(made));
        } else {
            ::new (static_cast<void*>(m_data + m_size)) T(std::forward<Args>(args)...);
        }
        return m_data[m_size++];
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    void pop_back()
    {
        --m_size;
        std::destroy_at(m_data + m_size);
    }

    template <class... Args> iterator emplace(const_iterator pos, Args&&... args)
    {
        const size_type at = static_cast<size_type>(pos - begin());
        if (at == m_size) {
            emplace_back(std::forward<Args>(args)...);
            return begin() + at;
        }
        T made(std::forward<Args>(args)...);
        emplace_back(std::move(back()));
        std::move_backward(begin() + at, end() - 2, end() - 1);
        m_data[at] = std::move(made);
        return begin() + at;
    }
    iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
    iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }
    iterator insert(const_iterator pos, size_type n, const T& value)
    {
        const SmallVector copies(n, value);
        return insert(pos, copies.begin(), copies.end());
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    iterator insert(const_iterator pos, It first, It last)
    {
        // Appended, then turned into place: the range may be of any kind, even a part of this vector.
        const size_type at = static_cast<size_type>(pos - begin());
        const SmallVector added(first, last);
        reserve(m_size + added.size());
        for (const T& value : added)
            emplace_back(value);
        std::rotate(begin() + at, end() - added.size(), end());
        return begin() + at;
    }
    iterator insert(const_iterator pos, std::initializer_list<T> values)
    {
        return insert(pos, values.begin(), values.end());
    }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
    iterator erase(const_iterator first, const_iterator last)
    {
        iterator from = begin() + (first - cbegin());
        iterator to = begin() + (last - cbegin());
        if (from != to) {
            iterator newEnd = std::move(to, end(), from);
            std::destroy(newEnd, end());
            m_size -= static_cast<std::uint32_t>(to - from);
        }
        return from;
    }

    void resize(size_type n)
    {
        reserve(n);
        while (m_size < n)
            emplace_back();
        while (m_size > n)
            pop_back();
    }
    void resize(size_type n, const T& value)
    {
        if (n > m_size)
            insert(end(), n - m_size, value);
        while (m_size > n)
            pop_back();
    }

    void assign(size_type n, const T& value)
    {
        clear();
        reserve(n);
        for (size_type i = 0; i < n; ++i)
            emplace_back(value);
    }
    template <class It, class = typename std::iterator_traits<It>::iterator_category> void assign(It first, It last)
    {
        // Read aside first: the range may lie in this vector.
        SmallVector copied;
        for (; first != last; ++first)
            copied.emplace_back(*first);
        *this = std::move(copied);
    }
    void assign(std::initializer_list<T> values) { assign(values.begin(), values.end()); }

    void swap(SmallVector& other) noexcept(std::is_nothrow_move_constructible_v<T>)
    {
        if (this == &other)
            return;
        SmallVector held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

    friend bool operator==(const SmallVector& a, const SmallVector& b)
    {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator!=(const SmallVector& a, const SmallVector& b) { return !(a == b); }

private:
    T* prv_Inline() noexcept { return std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* prv_Inline() const noexcept { return std::launder(reinterpret_cast<const T*>(m_inline)); }

    void prv_Check(size_type i) const
    {
        if (i >= m_size)
            throw std::out_of_range("SmallVector index out of range");
    }

    size_type prv_NextCapacity(size_type needed) const
    {
        return std::max<size_type>(needed, size_type(m_capacity) * 2);
    }

    // Appends copies of the other's elements (another vector than this one).
    void prv_CopyFrom(const SmallVector& other)
    {
        reserve(m_size + other.m_size);
        for (const T& value : other) {
            ::new (static_cast<void*>(m_data + m_size)) T(value);
            ++m_size;
        }
    }

    // Moves the elements to a heap block of the given capacity (more than now).
    void prv_Grow(size_type capacity)
    {
        T* fresh = static_cast<T*>(::operator new(capacity * sizeof(T), std::align_val_t(alignof(T))));
        size_type moved = 0;
        try {
            for (; moved < m_size; ++moved)
                ::new (static_cast<void*>(fresh + moved)) T(std::move_if_noexcept(m_data[moved]));
        } catch (...) {
            std::destroy(fresh, fresh + moved);
            ::operator delete(fresh, std::align_val_t(alignof(T)));
            throw;
        }
        const size_type size = m_size;
        prv_Release();
        m_data = fresh;
        m_size = static_cast<std::uint32_t>(size);
        m_capacity = static_cast<std::uint32_t>(capacity);
    }

    // Destroys the elements and gives back a heap block; the vector is left empty and in place.
    void prv_Release() noexcept
    {
        clear();
        if (!IsInPlace())
            ::operator delete(m_data, std::align_val_t(alignof(T)));
        m_data = prv_Inline();
        m_capacity = N;
    }

    // Takes over the other's elements (its block when on the heap, moved one by one when in place); the other is
    // left empty and in place. This vector must be empty and in place.
    void prv_TakeFrom(SmallVector& other)
    {
        if (other.IsInPlace()) {
            for (size_type i = 0; i < other.m_size; ++i)
                ::new (static_cast<void*>(prv_Inline() + i)) T(std::move(other.m_data[i]));
            m_size = other.m_size;
            other.clear();
            return;
        }
        m_data = other.m_data;
        m_size = other.m_size;
        m_capacity = other.m_capacity;
        other.m_data = other.prv_Inline();
        other.m_size = 0;
        other.m_capacity = N;
    }

    // 32-bit counts keep the header at 16 bytes; no model list comes near their limit.
    T* m_data = prv_Inline();
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = N;
    alignas(T) unsigned char m_inline[N * sizeof(T)];
};

} // namespace crv
