/*
 * Holds a list of positions and answers distance questions about it. A successful IsWithinRadius
 * leaves behind the index that DelVector removes, so the list must not be reordered or shortened
 * between the two. Sorting works on a copy and hands its reference point to the qsort callback
 * through a static member, so sorts on different instances must not overlap.
 */
#include "mapdata.h"

#include <math.h>
#include <stdlib.h>

#include "mathlib/mathlib.h"

Vector CMapData::vTempPlayerVec;

CMapData::CMapData()
{
    Clear();
}

void CMapData::Clear()
{
    m_iVersion = 0;
    m_iMapNameLen = 0;
    m_Vectors.RemoveAll();
    m_SortedVectors.RemoveAll();
    // No valid index, so DelVector refuses until a radius test succeeds.
    m_iFoundIndex = -1;
    vTempPlayerVec = Vector(0.0f, 0.0f, 0.0f);
}

int CMapData::GetVectorCount() const
{
    return m_Vectors.Count();
}

int CMapData::GetVersion() const
{
    return m_iVersion;
}

Vector CMapData::GetVector(int i) const
{
    return m_Vectors[i];
}

void CMapData::AddVector(Vector v)
{
    if (m_Vectors.Find(v) < 0)
        m_Vectors.AddToTail(v);
}

bool CMapData::IsWithinRadius(Vector pos, float radius)
{
    // The bounds are held in locals: after each call through pfSqrt the
    // compiler would otherwise read them from the object again.
    const Vector* const markers = m_Vectors.Base();
    const Vector* const end = markers + m_Vectors.Count();
    for (const Vector* marker = markers; marker != end; ++marker)
    {
        if (radius > VectorDistance(*marker, pos))
        {
            m_iFoundIndex = static_cast<int>(marker - markers);
            return true;
        }
    }
    // A miss leaves the remembered index alone, so DelVector still acts on the earlier hit.
    return false;
}

bool CMapData::DelVector()
{
    // Deleting the last of three markers keeps index 2 while the count falls to 2, so a second
    // call returns false here.
    if (!m_Vectors.IsValidIndex(m_iFoundIndex))
        return false;
    m_Vectors.Remove(m_iFoundIndex);
    return true;
}

void CMapData::ClearAllVectors()
{
    m_Vectors.Purge();
    m_SortedVectors.Purge();
    m_iFoundIndex = -1;
}

void CMapData::SortVectorsByRange(Vector p)
{
    vTempPlayerVec = p;
    m_SortedVectors = m_Vectors;
    if (m_SortedVectors.Count() > 1)
    {
        qsort(m_SortedVectors.Base(), static_cast<size_t>(m_SortedVectors.Count()), sizeof(Vector),
              [](const void* a, const void* b) {
                  return VectorRangeCompare(static_cast<const Vector*>(a),
                                            static_cast<const Vector*>(b));
              });
    }
}

Vector CMapData::GetSortedVector(int i) const
{
    return m_SortedVectors[i];
}

int CMapData::VectorRangeCompare(const Vector* a, const Vector* b)
{
    vec_t distanceA = VectorDistance(*a, vTempPlayerVec);
    vec_t distanceB = VectorDistance(*b, vTempPlayerVec);
    // A distance that is not a number sorts after all others, so that the
    // order stays consistent for qsort.
    bool unorderedA = isnan(distanceA);
    bool unorderedB = isnan(distanceB);
    if (unorderedA || unorderedB)
        return static_cast<int>(unorderedA) - static_cast<int>(unorderedB);
    // Yields 1, 0 or -1. Casting the difference itself to int would make distances 3.2 and 3.7
    // compare as equal.
    return static_cast<int>(distanceA > distanceB) - static_cast<int>(distanceA < distanceB);
}
