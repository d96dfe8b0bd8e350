#pragma once
// The modules of the suite, each selected by a three-letter code. This
// program runs as "PAG".
#include <QString>

enum TModulo : quint8 {
  mFAT, mBAN, mCXA, mREC, mPAG, mLIV, mLIT, mMLT, mMAT, mCOM, mCTB, mVD2, mPST, mORS, mECF,
  mSPD, mSTG, mPED, mSCC, mETG, mNenhum, mRGM, mMXT, mPLM, mNFC, mCTE, mERP, mCOC, mRNF
};

// The module a code selects (compared exactly); mNenhum for a code not in the table.
TModulo FModuloPorCodigo(const QString& codigo);
// The code read back for a module; empty for mNenhum and mMXT.
QString FCodigoModulo(TModulo modulo);
// The display name; empty for the modules that have none.
QString FNomeModulo(TModulo modulo);
