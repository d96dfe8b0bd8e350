#pragma once
// Movement numbers (NUMORD): the decimal digits of what the database
// procedure PGERANUMORD returns in NUM, left-padded with zeros to twelve
// characters. The procedure never gives a number twice, whatever
// connection or transaction draws it, and a drawn number is never given back.
#include <QString>

class TConexaoBanco;

class TNumeracaoMovimento {
public:
  // "000000001234" for 1234.
  static QString FFormataNumOrd(qint64 num);
  // Runs PGERANUMORD on the connection (through TStoredProcBdeDbExpress,
  // output parameter NUM) and gives the new number; a failure of the
  // procedure passes on unchanged.
  static QString FProximoNumOrd(TConexaoBanco* conexao);
};
