/*
 * Reads the storage locations of a product and turns them into what the list shows. FLocalizacoes
 * brings one record per relation between product and location, and FBuscaEndereco builds the full
 * address of a single location by climbing its parents. The address is not part of the first
 * query, so a caller that wants it asks for it row by row and may pass it through
 * FEnderecoResumido.
 */
#include "commerce/pesquisa/ULocalizacoesProduto.h"
#include "commerce/pesquisa/ULocalizacaoestoquefilialDao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

// One statement climbs from the location to the root; the row of the last
// level reached holds the address from the root down. A tree with a cycle
// stops after 100 levels instead of failing.
QString TLocalizacaoestoquefilialDao::FBuscaEndereco(const QString& idLocalizacao)
{
  // With "Caixa 3" inside "Corredor A" inside "Depósito", level 0 holds "Caixa 3", level 1
  // "Corredor A > Caixa 3" and level 2 the whole "Depósito > Corredor A > Caixa 3". The highest
  // level is therefore the one to return. Parents are followed within the same branch, and the
  // text is cut at 1000 characters before the cast so that a deep tree does not overflow the
  // column.
  try {
    TConsulta q(FConexao);
    q.setSQL(QStringLiteral(
      "WITH RECURSIVE ARVORE (ID_LOCALIZACAO, ID_LOCALIZACAO_PAI, CODEMPRESA, ENDERECO, NIVEL) AS ("
      " SELECT L.ID_LOCALIZACAO, L.ID_LOCALIZACAO_PAI, L.CODEMPRESA, "
      " CAST(COALESCE(L.DESCRICAOENDERECO, '') AS VARCHAR(1000)), 0"
      " FROM LOCALIZACAOESTOQUEFILIAL L WHERE L.ID_LOCALIZACAO = :IDLOCALIZACAO"
      " UNION ALL"
      " SELECT P.ID_LOCALIZACAO, P.ID_LOCALIZACAO_PAI, P.CODEMPRESA,"
      " CAST(SUBSTRING(COALESCE(P.DESCRICAOENDERECO, '') || ' > ' || A.ENDERECO FROM 1 FOR 1000) AS VARCHAR(1000)),"
      " A.NIVEL + 1"
      " FROM ARVORE A INNER JOIN LOCALIZACAOESTOQUEFILIAL P ON (P.ID_LOCALIZACAO = A.ID_LOCALIZACAO_PAI"
      " AND P.CODEMPRESA = A.CODEMPRESA) WHERE A.ID_LOCALIZACAO_PAI IS NOT NULL AND A.NIVEL < 100)"
      " SELECT FIRST 1 ENDERECO FROM ARVORE ORDER BY NIVEL DESC"));
    // Text that is not a number becomes 0 and is searched as location 0. When no row matches, the
    // result is an empty string, not an error.
    q.ParamByName(QStringLiteral("IDLOCALIZACAO")).setAsInteger(idLocalizacao.trimmed().toInt());
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields(0).AsString();
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Houve um problema ao consultar as localizações.\n") + e.mensagem());
  }
}

namespace localizacoesprod {

QList<TLocalizacaoProdutoLinha> FLocalizacoes(TConexaoBanco* conexao, const QString& codEmpresa, const QString& codProd)
{
  // The inner join drops relations whose location does not exist in the branch, and a location
  // with a null ATIVO counts as active. The grid description depends on PRODUTO.GRADE: for type 3
  // the code is split in two, so "0102" joins subgrade "01" of division 1 with subgrade "02" of
  // division 2. Types 1 and 2 look the whole code up in GRADE.
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT REL.*, PRODUTO.DESCRICAO, COALESCE(LOC.ATIVO, 1) AS ATIVO, "
    "UPPER(CASE COALESCE(PRODUTO.GRADE, 0) WHEN 0 THEN 'GRADE PADRÃO' "
    " WHEN 1 THEN (SELECT GRADE.DESCRICAO FROM GRADE WHERE GRADE.CODGRADE = REL.CODGRADE) "
    " WHEN 2 THEN (SELECT GRADE.DESCRICAO FROM GRADE WHERE GRADE.CODGRADE = REL.CODGRADE) "
    " WHEN 3 THEN (SELECT FIRST 1 S1.DESCSUBGRADE FROM SUBGRADE S1 WHERE S1.CODSUBGRADE = SUBSTRING(REL.CODGRADE FROM 1 FOR 2) "
    "   AND S1.TIPODIVISAO = 1) || ' ' || (SELECT FIRST 1 S2.DESCSUBGRADE FROM SUBGRADE S2 "
    "   WHERE S2.CODSUBGRADE = SUBSTRING(REL.CODGRADE FROM 3 FOR 2) AND S2.TIPODIVISAO = 2) "
    " ELSE '' END) AS DESCGRADE "
    "FROM RELACAOLOCALIZACAOPRODUTO REL "
    "INNER JOIN LOCALIZACAOESTOQUEFILIAL LOC ON (LOC.CODEMPRESA = REL.CODEMPRESA AND LOC.ID_LOCALIZACAO = REL.ID_LOCALIZACAO) "
    "LEFT JOIN PRODUTO ON (PRODUTO.CODPROD = REL.CODPROD) "
    "LEFT JOIN PRODGRADE ON (PRODGRADE.CODPROD = REL.CODPROD AND PRODGRADE.CODGRADE = REL.CODGRADE AND PRODGRADE.ATIVA = 'S') "
    "WHERE REL.CODEMPRESA = :CODEMPRESA AND REL.CODPROD = :CODPROD ORDER BY REL.CODPROD, REL.CODGRADE"));
  q.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codEmpresa.trimmed());
  q.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd.trimmed());
  q.Open();
  QList<TLocalizacaoProdutoLinha> r;
  for (; !q.Eof(); q.Next()) {
    TLocalizacaoProdutoLinha l;
    l.codEmpresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
    l.idLocalizacao = q.FieldByName(QStringLiteral("ID_LOCALIZACAO")).AsInteger();
    l.codProd = q.FieldByName(QStringLiteral("CODPROD")).AsString();
    l.codGrade = q.FieldByName(QStringLiteral("CODGRADE")).AsString();
    l.codLote = q.FieldByName(QStringLiteral("CODLOTE")).AsString();
    l.usuario = q.FieldByName(QStringLiteral("USUARIO")).AsString();
    l.dtRelacionamento = q.FieldByName(QStringLiteral("DT_RELACIONAMENTO")).AsDateTime();
    l.localizacao = q.FieldByName(QStringLiteral("LOCALIZACAO")).AsString();
    l.descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    l.descGrade = q.FieldByName(QStringLiteral("DESCGRADE")).AsString();
    l.ativo = q.FieldByName(QStringLiteral("ATIVO")).AsInteger();
    r << l;
  }
  return r;
}

QString FEnderecoResumido(const QString& endereco)
{
  // A shortened address has exactly 50 characters, 47 of text and three dots. An address of 50 is
  // already cut, while one of 49 passes whole.
  if (endereco.size() >= 50) return endereco.left(47) + QStringLiteral("...");
  return endereco;
}

QString FTextoQuantidade(int linhas)
{
  return QStringLiteral("Produto em %1 ").arg(linhas) +
         (linhas == 1 ? QStringLiteral("localização") : QStringLiteral("localizações"));
}

} // namespace localizacoesprod
