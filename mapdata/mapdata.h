// The camp-spot markers of the current map and their per-map marker file.
#pragma once

#include <stdint.h>

#include "mathlib/vector.h"
#include "tier1/utlvector.h"

class CMapData
{
public:
    CMapData();

    void Clear();

    int GetVectorCount() const;
    int GetVersion() const;
    Vector GetVector(int i) const;

    // Appends v unless a marker with equal x, y and z is stored already.
    void AddVector(Vector v);

    // True when some marker lies strictly closer than radius to pos; the
    // first such marker in list order is remembered for DelVector.
    bool IsWithinRadius(Vector pos, float radius);

    // Removes the marker the last successful radius test found. The index is
    // kept, so a second call removes the marker that moved into its place.
    bool DelVector();

    void ClearAllVectors();

    // Rebuilds the sorted copy, nearest to p first. Later adds and deletes do
    // not change the copy.
    void SortVectorsByRange(Vector p);
    Vector GetSortedVector(int i) const;

    // qsort comparison by distance from vTempPlayerVec.
    static int VectorRangeCompare(const Vector* a, const Vector* b);

    // The marker file of map in dir (which ends in the path separator).
    bool Write(const char* dir, const char* map);
    bool Read(const char* dir, const char* map);

    // The reference point of VectorRangeCompare, one for the whole process.
    static Vector vTempPlayerVec;

private:
    int32_t m_iVersion;
    int32_t m_iMapNameLen;
    CUtlVector<Vector> m_Vectors;
    CUtlVector<Vector> m_SortedVectors;
    int32_t m_iFoundIndex;
};
