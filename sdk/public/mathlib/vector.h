// A point or direction in world units: three IEEE single-precision floats.
#pragma once

typedef float vec_t;

class Vector
{
public:
    vec_t x, y, z;

    Vector() : x(0.0f), y(0.0f), z(0.0f) {}
    Vector(vec_t X, vec_t Y, vec_t Z) : x(X), y(Y), z(Z) {}

    // Component-wise float equality: 0.0 equals -0.0 and NaN equals nothing.
    bool operator==(const Vector& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector& v) const { return !(*this == v); }

    Vector operator+(const Vector& v) const { return Vector(x + v.x, y + v.y, z + v.z); }
    Vector operator-(const Vector& v) const { return Vector(x - v.x, y - v.y, z - v.z); }

    vec_t LengthSqr() const { return x * x + y * y + z * z; }
};

// Pitch, yaw and roll in degrees.
class QAngle
{
public:
    vec_t x, y, z;

    QAngle() : x(0.0f), y(0.0f), z(0.0f) {}
    QAngle(vec_t X, vec_t Y, vec_t Z) : x(X), y(Y), z(Z) {}
};
