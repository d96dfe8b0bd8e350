#pragma once
// The datasets of the purchase entry window and the statements that position
// them. Each builder closes its dataset, replaces the statement, binds the
// values, opens it and returns whether it holds at least one row. Codes are
// normalised: branch 2 characters, supplier and material 6, invoice number 9
// (the last 9 of a longer number), order number 12. Every typed value goes
// to the database as a bound parameter; the order number and the branch of
// the list are bound as long texts, so that a longer value finds nothing
// instead of failing.
#include "core/bd/UConsulta.h"
#include <QString>

class TConexaoBanco;

namespace entmat {

// The last 9 characters of an invoice number (the whole number when shorter).
QString FNumeroNf9(const QString& numero);

// Decimals of the item quantity: the characters of PARAMAT.MascaraQuant after
// its first "." (the whole length of a mask without a point); with no mask,
// PARAFAT.DecimaisQtdeEnt.
int FDecimaisQuantidade(const QString& mascaraQuant, int decimaisQtdeEnt);

// "REF. NF "number-serie/model" EMITIDA EM date": the observation of an
// entry whose payable has no history.
QString FObservacaoPadrao(const QString& numeroNf, const QString& serie, const QString& modelo,
                          const QString& dataEmissao);

// The warning of an empty sale-price formula by PARAFAT.AtualizarPV ("0",
// "1", "2"); empty for any other value.
QString FAvisoFormulaPV(const QString& atualizarPV);
extern const char* const kAvisoFormulaPC;
extern const char* const kAvisoEstadoFilial;
// "Não existem notas de entradas cadastradas para a empresa "01"" + fim.
QString FAvisoSemNotas(const QString& filial, const QString& fim = QStringLiteral("!"));

// Order of the entry search: by entry date or by supplier name.
enum class TOrdemPesquisaEntMat { DataEntrada, Fornecedor };

class TConsultasEntMat {
public:
  explicit TConsultasEntMat(TConexaoBanco* conexao);

  TConexaoBanco* conexao() const { return m_conexao; }

  TConsulta QMateriais, NfEntrC, NfEntrI, MoviPag, DocuPag, MvGeral, CompMat;

  // Up to 6 characters: by CodMat padded to 6; longer: by Referencia as
  // typed. When nothing is found, by CODMAT exactly as typed.
  bool FMontaSqlMat(const QString& codigo);
  // The entry by branch, supplier and number; when nothing is found and
  // numOrdNota is not empty, by branch, supplier and NUMORD.
  bool FMontaSqlNfEntrC(const QString& filial, const QString& fornecedor, const QString& numero,
                        const QString& numOrdNota = {});
  bool FMontaSqlNfEntrI(const QString& filial, const QString& numero, const QString& fornecedor);
  bool FMontaSqlNfEntrICodMat(const QString& filial, const QString& numero, const QString& fornecedor,
                              const QString& codMat);
  // With an order number only NUMORD counts; else branch, type, code and supplier.
  bool FMontaSqlMoviPag2(const QString& filial, const QString& tipoDocto, const QString& codDocto,
                         const QString& fornecedor, const QString& numOrd);
  // With an order number only NUMORD counts; else branch, code and supplier
  // (the document type is not part of the statement).
  bool FMontaSqlDocuPag(const QString& filial, const QString& tipoDocto, const QString& codDocto,
                        const QString& fornecedor, const QString& numOrd);
  // One condition per argument that is not empty; the branch is required. Any
  // grade argument selects grade "000"; the date is "dd/mm/yyyy".
  bool FMontaSqlMvGeral(const QString& filial, const QString& tipoAgente, const QString& agente,
                        const QString& documento, const QString& codMat, const QString& grade,
                        const QString& data, const QString& tipoMov);
  bool FMontaSqlCompMat(const QString& codMat, const QString& filial);

  // The branch's entries with the supplier's name, by supplier name and number.
  bool FAbreNotasFilial(const QString& filial);
  // The entry search: the branch's entries of the period (and supplier),
  // listed under the NFS-e number when they have one.
  bool FPesquisaNotas(const QString& filial, const QDate& inicio, const QDate& fim, const QString& fornecedor,
                      TOrdemPesquisaEntMat ordem);

private:
  static bool abre(TConsulta& q);
  TConexaoBanco* m_conexao;
};

} // namespace entmat
