#pragma once
// Movement numbers (NUMORD): the decimal digits of what the database
// procedure PGERANUMORD returns in NUM, left-padded with zeros to twelve
// characters. The procedure never gives a number twice, whatever
// connection or transaction draws it, and a drawn number is never given back.
#include <QString>
#include <memory>

class TConexaoBanco;
class TStoredProcBdeDbExpress;

class TNumeracaoMovimento {
public:
  // "000000001234" for 1234.
  static QString FFormataNumOrd(qint64 num);
  // Runs PGERANUMORD on the connection (through TStoredProcBdeDbExpress,
  // output parameter NUM) and gives the new number; a failure of the
  // procedure passes on unchanged.
  static QString FProximoNumOrd(TConexaoBanco* conexao);

  // While one lives, the numbers FProximoNumOrd draws on its connection (for
  // any caller of the same thread) go through one kept procedure object, so
  // that the procedure's parameters are read from the database once. A run
  // that draws many numbers (a bank return) holds one for its duration; the
  // connection must outlive it.
  class TLote {
  public:
    explicit TLote(TConexaoBanco* conexao);
    ~TLote();
    TLote(const TLote&) = delete;
    TLote& operator=(const TLote&) = delete;

  private:
    friend class TNumeracaoMovimento;
    TConexaoBanco* m_conexao;
    std::unique_ptr<TStoredProcBdeDbExpress> m_procedimento;
  };
};
