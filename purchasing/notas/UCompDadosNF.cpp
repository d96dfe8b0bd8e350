/*
 * Deletes and inserts the complement row of an invoice through one query object that lives as long
 * as the DAO. Since both operations share that query, each closes it and replaces its SQL before
 * filling the parameters. Neither reads anything back.
 */
#include "purchasing/notas/UCompDadosNF.h"
#include "core/base/UConversao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UQueryBdeDbExpress.h"

namespace {

// Blank text, spaces included, gives 0 without reaching the conversion; any other text loses its
// outer spaces first, so " 3 " is converted as "3".
int cdnf_inteiro(const QString& texto) { return texto.trimmed().isEmpty() ? 0 : conv::textoParaInteiro(texto.trimmed()); }

} // namespace

// The query is tied to the database passed in, which is held as a plain pointer and must outlive
// this object.
TCompDadosNFDAO::TCompDadosNFDAO(TConexaoBanco* banco)
  : m_banco(banco), m_query(std::make_unique<TQueryBdeDbExpress>(banco))
{
}

// Defined here because the header only declares TQueryBdeDbExpress, and the unique_ptr needs the
// complete type to delete it.
TCompDadosNFDAO::~TCompDadosNFDAO() = default;

void TCompDadosNFDAO::Excluir(const TChaveComplDadosNF& chave)
{
  m_query->Close();
  m_query->SQL().setText(QStringLiteral("DELETE FROM NFENTRCCOMPL WHERE CODEMPRESA =:PCODEMPRESA AND "
                                        "CODFORNEC =:PCODFORNEC AND NUMERONF =:PNUMERONF AND PRODMAT =:PPRODMAT"));
  // All four parts are needed to single out the row: the same supplier and number can exist once
  // as "P" and once as "M".
  m_query->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(chave.codEmpresa);
  m_query->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(chave.codFornec);
  m_query->ParamByName(QStringLiteral("PNUMERONF")).setAsString(chave.numeroNF);
  m_query->ParamByName(QStringLiteral("PPRODMAT")).setAsString(chave.prodMat);
  // The number of rows removed is not looked at, which is why a missing row passes silently.
  m_query->ExecSQL();
}

void TCompDadosNFDAO::Incluir(const TCompDadosNF& d)
{
  // Converted first: a bad type writes nothing.
  const int tipoLigacao = cdnf_inteiro(d.TipoLigacao());
  const int tipoAssinante = cdnf_inteiro(d.TipoAssinante());
  m_query->Close();
  m_query->SQL().setText(
    QStringLiteral("INSERT INTO NFENTRCCOMPL (CODEMPRESA, CODFORNEC, NUMERONF, PRODMAT, ALIQICMS, CLASSECONSUMO, "
                   "TIPOLIGACAO, GRUPOTENSAO, TIPOASSINANTE) VALUES (:PCODEMPRESA, :PCODFORNEC, :PNUMERONF, "
                   ":PPRODMAT, :PALIQICMS, :PCLASSECONSUMO, :PTIPOLIGACAO, :PGRUPOTENSAO, :PTIPOASSINANTE)"));
  // The key goes in as held, with no trimming here, so a later Excluir should be given the same
  // texts.
  m_query->ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(d.CodEmpresa());
  m_query->ParamByName(QStringLiteral("PCODFORNEC")).setAsString(d.CodFornec());
  m_query->ParamByName(QStringLiteral("PNUMERONF")).setAsString(d.NumeroNF());
  m_query->ParamByName(QStringLiteral("PPRODMAT")).setAsString(d.ProdMat());
  m_query->ParamByName(QStringLiteral("PALIQICMS")).setAsFloat(d.AliqIcms());
  m_query->ParamByName(QStringLiteral("PCLASSECONSUMO")).setAsString(d.ClasseConsumo());
  m_query->ParamByName(QStringLiteral("PTIPOLIGACAO")).setAsInteger(tipoLigacao);
  m_query->ParamByName(QStringLiteral("PGRUPOTENSAO")).setAsString(d.GrupoTensao());
  m_query->ParamByName(QStringLiteral("PTIPOASSINANTE")).setAsInteger(tipoAssinante);
  m_query->ExecSQL();
}
