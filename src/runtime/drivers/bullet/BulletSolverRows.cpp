#include "runtime/drivers/bullet/BulletSolverRows.h"

#include <emmintrin.h>

namespace ragshot::rt {

namespace {

__m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }
void Store(btVector3& v, __m128 x) { _mm_storeu_ps(v.m_floats, x); }

// The fourth lane of a vector is padding and may hold anything: sums leave it out, and what is
// added to a vector adds nothing to it.
__m128 Xyz() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }

float SumXyz(__m128 a) {
  const __m128 y = _mm_shuffle_ps(a, a, _MM_SHUFFLE(1, 1, 1, 1));
  const __m128 z = _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 2, 2, 2));
  return _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(a, y), z));
}

void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, __m128 impulse) {
  if (!body.m_originalBody) return;  // the fixed body
  const __m128 mask = Xyz();
  const __m128 linear = _mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)),
                                   _mm_mul_ps(impulse, Load(body.m_linearFactor)));
  Store(body.m_deltaLinearVelocity,
        _mm_add_ps(Load(body.m_deltaLinearVelocity), _mm_and_ps(linear, mask)));
  const __m128 turn = _mm_mul_ps(Load(angular), _mm_mul_ps(impulse, Load(body.m_angularFactor)));
  Store(body.m_deltaAngularVelocity,
        _mm_add_ps(Load(body.m_deltaAngularVelocity), _mm_and_ps(turn, mask)));
}

// One Gauss-Seidel update of a row: the impulse that brings the bodies' relative velocity
// along the row to its target, clamped to the row's bounds (only the lower one for contacts);
// returns the velocity change, which the solver uses to tell when it has converged.
template <bool kUpperBound>
btScalar Row(btSolverBody& a, btSolverBody& b, const btSolverConstraint& c) {
  const __m128 along = _mm_add_ps(
      _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal1), Load(a.m_deltaLinearVelocity)),
                 _mm_mul_ps(Load(c.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity))),
      _mm_add_ps(_mm_mul_ps(Load(c.m_contactNormal2), Load(b.m_deltaLinearVelocity)),
                 _mm_mul_ps(Load(c.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity))));
  const btScalar applied = c.m_appliedImpulse;
  btScalar delta = c.m_rhs - applied * c.m_cfm - SumXyz(along) * c.m_jacDiagABInv;
  const btScalar sum = applied + delta;
  if (sum < c.m_lowerLimit) {
    delta = c.m_lowerLimit - applied;
    c.m_appliedImpulse = c.m_lowerLimit;
  } else if (kUpperBound && sum > c.m_upperLimit) {
    delta = c.m_upperLimit - applied;
    c.m_appliedImpulse = c.m_upperLimit;
  } else {
    c.m_appliedImpulse = sum;
  }
  const __m128 impulse = _mm_set1_ps(delta);
  Apply(a, c.m_contactNormal1, c.m_angularComponentA, impulse);
  Apply(b, c.m_contactNormal2, c.m_angularComponentB, impulse);
  return delta / c.m_jacDiagABInv;
}

}  // namespace

btScalar VectorRowSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  m_resolveSingleConstraintRowGeneric = &Row<true>;
  m_resolveSingleConstraintRowLowerLimit = &Row<false>;
  return result;
}

}  // namespace ragshot::rt
