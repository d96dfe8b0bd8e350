#pragma once
// The emitter of an imported CT-e as supplier and carrier: the supplier step
// of the import window's showing (the active supplier with the emitter's
// CNPJ, or its registration on the spot, with a carrier linked to it when the
// user asks), and the city of an IBGE municipality code.
//
// The registration is one transaction, committed before the import goes on:
// the supplier code comes from the supplier register's numbering (numeric
// codes only, the next code taken again when another workstation saved the
// same one meanwhile); the carrier, when the user asks for it, is a new row
// with the next four-digit number, retried on a key conflict as well.
#include <QString>

class TConexaoBanco;
class TClassImportaCTe;

namespace emitentecte {

// How the supplier step ended for the window.
enum class TPassoFornecedor {
  Pronto,   // the supplier below is the emitter (codigo empty: none active)
  Recusado, // the user declined the registration, or it cannot be made here
  SemCnpj,  // the emitter has no CNPJ: nothing asked, nothing told
  Falha,    // a database error: the user was told, nothing was kept
};

struct TFornecedorEmitente {
  QString codigo;
  QString nome;
  QString estado;
};

// The text with every ".", "-" and "/" removed.
QString FSoDigitosDocumento(const QString& texto);

// CIDADES.CODCIDADE of the first city with this IBGE code; empty for none.
QString FCodCidadeIBGE(TConexaoBanco* cn, const QString& codMunicipio);

class TEmitenteCTe {
public:
  // `filial`: the logged branch, for per-branch supplier numbering.
  TEmitenteCTe(TConexaoBanco* cn, QString filial);

  // The supplier step: looks the emitter up among the active suppliers,
  // offers its registration when there is none, and fills `fornecedor`.
  // Questions and messages go through TMessageUtil.
  TPassoFornecedor PPassoFornecedor(const TClassImportaCTe& leitor, TFornecedorEmitente& fornecedor);

  // Writes the supplier row of the emitter and, when the user confirms, a
  // carrier row linked to it; inside the caller's transaction. Returns the
  // supplier code. EErro under typed supplier codes, writing nothing.
  QString PCadastraFornecedor(const TClassImportaCTe& leitor, const QString& cnpj);

private:
  void PCadastraTransportadora(const TClassImportaCTe& leitor, const QString& cnpj, const QString& codFornec);
  TConexaoBanco* m_cn;
  QString m_filial;
};

// Messages of the step.
QString FMensagemNumeracaoManual();

} // namespace emitentecte
