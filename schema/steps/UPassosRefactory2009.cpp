#include "schema/steps/UPassosRefactory2009.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UApoioPassos17.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"

namespace {

// The sales returns: return orders ("51") of an operation that returns a
// sale, each item with the serial numbers and batches it brought back.
const char* const kDev2009Venda =
  "FROM PEDIDOC C\n"
  "JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.DEVVENDA = 'S'\n"
  "JOIN PEDIDOI I ON I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO AND I.CODPEDIDO = C.CODPEDIDO\n"
  "%1\n"
  "WHERE C.TIPOPEDIDO = '51' AND COALESCE(C.TIPOPEDIDODEVOLUCAO, '') <> '' AND COALESCE(C.CODPEDIDODEVOLUCAO, '') <> ''\n"
  "  AND NOT EXISTS (SELECT 1 FROM PEDIDOIDEVOLUCAO D WHERE D.CODEMPRESA = I.CODEMPRESA AND D.TIPOPEDIDO = "
  "I.TIPOPEDIDO\n"
  "    AND D.CODPEDIDO = I.CODPEDIDO AND D.CODPROD = I.CODPROD AND D.CODGRADE = I.CODGRADE AND D.SEQUENCIA = "
  "I.SEQUENCIA\n"
  "    AND D.ID_ITEM = I.ID_ITEM)";

const char* const kDev2009VendaInsere =
  "INSERT INTO PEDIDOIDEVOLUCAO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODESTOQUE,\n"
  "  TIPOESTOQUE, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, QUANTIDADE, ID_ITEMORIGEM)\n"
  "SELECT I.CODEMPRESA, I.TIPOPEDIDO, I.CODPEDIDO, I.CODPROD, I.CODGRADE, I.SEQUENCIA, I.ID_ITEM,\n"
  "  CASE WHEN P.CONTROLESERIE = 'S' THEN COALESCE(S.NUMSERIE, '') WHEN P.CONTROLELOTE = 'S' THEN "
  "COALESCE(L.CODLOTE, '') ELSE '' END,\n"
  "  CASE WHEN P.CONTROLESERIE = 'S' THEN 'S' WHEN P.CONTROLELOTE = 'S' THEN 'L' WHEN P.GRADE > 0 THEN 'G' ELSE 'N' "
  "END,\n"
  "  COALESCE(CASE C.TIPOPEDIDODEVOLUCAO\n"
  "    WHEN '51' THEN (SELECT FIRST 1 N.NUMNF FROM NFSAIDC N WHERE N.CODEMPRESA = C.CODEMPRESA AND N.TIPOPEDIDO = "
  "C.TIPOPEDIDODEVOLUCAO AND N.CODPEDIDO = C.CODPEDIDODEVOLUCAO)\n"
  "    WHEN '56' THEN SUBSTRING(C.CODPEDIDODEVOLUCAO FROM 3 FOR 6)\n"
  "    ELSE C.CODPEDIDODEVOLUCAO END, ''),\n"
  "  COALESCE(CASE C.TIPOPEDIDODEVOLUCAO\n"
  "    WHEN '51' THEN (SELECT FIRST 1 N.SERIE FROM NFSAIDC N WHERE N.CODEMPRESA = C.CODEMPRESA AND N.TIPOPEDIDO = "
  "C.TIPOPEDIDODEVOLUCAO AND N.CODPEDIDO = C.CODPEDIDODEVOLUCAO)\n"
  "    WHEN '56' THEN LPAD(SUBSTRING(C.CODPEDIDODEVOLUCAO FROM 1 FOR 2), 4, '0')\n"
  "    ELSE C.TIPOPEDIDODEVOLUCAO END, ''),\n"
  "  CASE C.TIPOPEDIDODEVOLUCAO WHEN '51' THEN 'NF' WHEN '56' THEN 'CF' ELSE 'PD' END,\n"
  "  CASE WHEN P.CONTROLESERIE = 'S' THEN 1 WHEN P.CONTROLELOTE = 'S' THEN COALESCE(L.QUANTIDADE, I.QUANTIDADE) ELSE "
  "I.QUANTIDADE END,\n"
  "  CASE WHEN C.TIPOPEDIDODEVOLUCAO = '56' THEN COALESCE((SELECT FIRST 1 CAST(V.ITEM AS INTEGER) FROM VENDPDV V\n"
  "    WHERE V.CODEMPRESA = C.CODEMPRESA AND V.CUPOM = SUBSTRING(C.CODPEDIDODEVOLUCAO FROM 3 FOR 6)\n"
  "      AND V.PDV = LPAD(SUBSTRING(C.CODPEDIDODEVOLUCAO FROM 1 FOR 2), 4, '0') AND V.CODPROD = I.CODPROD\n"
  "      AND V.CODGRADE = I.CODGRADE), 0) ELSE 0 END\n";

const char* const kDev2009VendaJuncoes =
  "JOIN PRODUTO P ON P.CODPROD = I.CODPROD\n"
  "LEFT JOIN CONTSER S ON S.CODPROD = I.CODPROD AND S.CODEMPRESA = I.CODEMPRESA AND S.TIPOMOV = '06'\n"
  "  AND S.DOCUMENTO = I.CODPEDIDO AND S.CODIGOAGENTE = I.CODCLIENTE\n"
  "LEFT JOIN MVLOTES L ON L.CODPROD = I.CODPROD AND L.CODEMPRESA = I.CODEMPRESA AND L.TIPOMOV = '06'\n"
  "  AND L.DOCUMENTO = I.CODPEDIDO";

const char* const kDev2009Compra =
  "INSERT INTO PEDIDOIDEVOLUCAO (CODEMPRESA, TIPOPEDIDO, CODPEDIDO, CODPROD, CODGRADE, SEQUENCIA, ID_ITEM, CODESTOQUE,\n"
  "  TIPOESTOQUE, DOCTOORIGEM, COMPDOCTOORIGEM, TIPODOCTOORIGEM, QUANTIDADE, ID_ITEMORIGEM)\n"
  "SELECT C.CODEMPRESA, C.TIPOPEDIDO, C.CODPEDIDO, I.CODPROD, I.CODGRADE, I.SEQUENCIA, I.ID_ITEM,\n"
  "  COALESCE(S.NUMSERIE, L.CODLOTE, I.CODGRADE, '0000'),\n"
  "  CASE WHEN S.NUMSERIE IS NOT NULL THEN 'S' WHEN L.CODLOTE IS NOT NULL THEN 'L' ELSE 'N' END,\n"
  "  C.CODPEDIDODEVOLUCAO, COALESCE(E.SERIE, ''), 'NF', I.QUANTIDADE, 0\n"
  "FROM PEDIDOC C\n"
  "JOIN CDOPERC O ON O.CODOPER = C.CODOPER AND O.DEVCMP = 'S'\n"
  "JOIN PEDIDOI I ON I.CODEMPRESA = C.CODEMPRESA AND I.TIPOPEDIDO = C.TIPOPEDIDO AND I.CODPEDIDO = C.CODPEDIDO\n"
  "LEFT JOIN FORNECE F ON F.CODCLIENTE = C.CODCLIENTE\n"
  "LEFT JOIN NFENTRC E ON E.CODEMPRESA = C.CODEMPRESA AND E.NUMERONF = C.CODPEDIDODEVOLUCAO AND E.CODFORNEC = "
  "F.CODFORNEC\n"
  "LEFT JOIN PRODUTO P ON P.CODPROD = I.CODPROD\n"
  "LEFT JOIN PRODGRADE G ON G.CODPROD = I.CODPROD AND G.CODGRADE = I.CODGRADE\n"
  "LEFT JOIN MVLOTES L ON L.DOCTOORIG = C.CODPEDIDO AND L.CODEMPRESA = C.CODEMPRESA AND L.CODFORNEC = F.CODFORNEC\n"
  "  AND L.CODPROD = I.CODPROD AND L.TIPOMOV = '51'\n"
  "LEFT JOIN CONTSER S ON S.DOCUMENTO = C.CODPEDIDO AND S.CODEMPRESA = C.CODEMPRESA AND S.CODIGOAGENTE = "
  "C.CODCLIENTE\n"
  "  AND S.CODPROD = I.CODPROD AND S.TIPOMOV = '51'\n"
  "WHERE C.TIPOPEDIDO = '51' AND COALESCE(C.CODPEDIDODEVOLUCAO, '') <> ''\n"
  "  AND NOT EXISTS (SELECT 1 FROM PEDIDOIDEVOLUCAO D WHERE D.CODEMPRESA = C.CODEMPRESA AND D.TIPOPEDIDO = "
  "C.TIPOPEDIDO\n"
  "    AND D.CODPEDIDO = C.CODPEDIDO AND D.CODPROD = I.CODPROD AND D.CODGRADE = I.CODGRADE AND D.SEQUENCIA = "
  "I.SEQUENCIA\n"
  "    AND D.ID_ITEM = I.ID_ITEM AND D.TIPODOCTOORIGEM = 'NF')";

// A migration statement through PExecutaSQL (which reports under its own
// title); the routine reports again under its name and passes the failure by.
void dev2009_migra(TUtilsAtualizaBD& m, const QString& sql, const char* rotina, const QString& texto)
{
  try {
    m.PExecutaSQL(sql, "Erro ao " + texto, false);
  } catch (const EErro& e) {
    m.PReportaErro(QString::fromLatin1(rotina), "Erro ao " + texto + ": " + e.mensagem());
  }
}

} // namespace

void AtualizaItensDevolucaoVenda(TUtilsAtualizaBD& m)
{
  // Items whose product is no longer registered are passed over.
  dev2009_migra(m,
                QString::fromLatin1(kDev2009VendaInsere) +
                  QString::fromLatin1(kDev2009Venda).arg(QString::fromLatin1(kDev2009VendaJuncoes)),
                "AtualizaItensDevolucaoVenda", QStringLiteral("atualizar os itens de devolução de venda"));
}

void AtualizaItensDevolucaoCompra(TUtilsAtualizaBD& m)
{
  dev2009_migra(m, QString::fromLatin1(kDev2009Compra), "AtualizaItensDevolucaoCompra",
                QStringLiteral("atualizar os itens de devolução de compra"));
}

void PMigraKitPadrao(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste({}, QStringLiteral("KITPADRAO"), tvTabela) ||
      !m.FVerificaExiste({}, QStringLiteral("KITCAB"), tvTabela) ||
      !m.FVerificaExiste({}, QStringLiteral("KITITEM"), tvTabela))
    return;
  int tipoPreco = 1;
  if (m.FVerificaExiste(QStringLiteral("PRECOKIT"), QStringLiteral("PARAPDV"), tvCampo)) {
    const QStringList preco =
      FLinhasDoPasso(m, QStringLiteral("SELECT FIRST 1 COALESCE(PRECOKIT, 0) FROM PARAPDV"), QChar(';'));
    if (!preco.isEmpty() && preco.first().toDouble() > 0) tipoPreco = 0;
  }
  try {
    m.PIniciaTransacao(1);
    TConsulta kits(m.conexao());
    kits.setSQL(QStringLiteral("SELECT CODKIT, CODPROD, QUANTIDADE FROM KITPADRAO ORDER BY CODKIT"));
    kits.Open();
    if (kits.IsEmpty()) {
      m.PConfirmaTransacao(1);
      return;
    }
    QString ultimoKit;
    int ultimoId = 0;
    for (kits.First(); !kits.Eof(); kits.Next()) {
      const QString codKit = kits.FieldByName(QStringLiteral("CODKIT")).AsString();
      int id = 0;
      if (codKit == ultimoKit) {
        id = ultimoId;
      } else {
        TConsulta cab(m.conexao());
        cab.setSQL(QStringLiteral("SELECT FIRST 1 ID_KIT FROM KITCAB WHERE CODPROD = :CODPROD ORDER BY ID_KIT"));
        cab.ParamByName(QStringLiteral("CODPROD")).setAsString(codKit);
        cab.Open();
        if (!cab.IsEmpty()) {
          id = cab.Fields(0).AsInteger();
        } else {
          TConsulta maior(m.conexao());
          maior.setSQL(QStringLiteral("SELECT COALESCE(MAX(ID_KIT), 0) + 1 FROM KITCAB"));
          maior.Open();
          id = maior.Fields(0).AsInteger();
          TConsulta novo(m.conexao());
          novo.setSQL(QStringLiteral("INSERT INTO KITCAB (ID_KIT, CODPROD, TIPOPRECO) VALUES (:ID, :CODPROD, :TIPO)"));
          novo.ParamByName(QStringLiteral("ID")).setAsInteger(id);
          novo.ParamByName(QStringLiteral("CODPROD")).setAsString(codKit);
          novo.ParamByName(QStringLiteral("TIPO")).setAsInteger(tipoPreco);
          novo.ExecSQL();
        }
        ultimoKit = codKit;
        ultimoId = id;
      }
      const QString codProd = kits.FieldByName(QStringLiteral("CODPROD")).AsString();
      TConsulta existe(m.conexao());
      existe.setSQL(QStringLiteral("SELECT COUNT(*) FROM KITITEM WHERE ID_KIT = :ID AND CODPROD = :CODPROD"));
      existe.ParamByName(QStringLiteral("ID")).setAsInteger(id);
      existe.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
      existe.Open();
      if (existe.Fields(0).AsInteger() > 0) continue;
      TConsulta item(m.conexao());
      item.setSQL(QStringLiteral("INSERT INTO KITITEM (ID_KIT, CODPROD, CODGRADE, QUANTIDADE, MPDOBEM) "
                                 "VALUES (:ID, :CODPROD, '0000', :QUANTIDADE, 0)"));
      item.ParamByName(QStringLiteral("ID")).setAsInteger(id);
      item.ParamByName(QStringLiteral("CODPROD")).setAsString(codProd);
      item.ParamByName(QStringLiteral("QUANTIDADE")).setAsFloat(kits.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
      item.ExecSQL();
    }
    TConsulta limpa(m.conexao());
    limpa.setSQL(QStringLiteral("DELETE FROM KITPADRAO"));
    limpa.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro&) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    throw;
  }
}

void pAtualizaScriptPrjRefactory2009(TAtualizaBaseDados& m, const QString&, bool)
{
  PGaranteColunas(m, "PEDIDOIDEVOLUCAO",
                  {"CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR2 NN", "CODPEDIDO CHAR8 NN", "CODPROD CHAR6 NN",
                   "CODGRADE CHAR4 NN", "SEQUENCIA INTEIRO NN", "ID_ITEM INTEIRO NN", "CODESTOQUE VARCHAR30 NN",
                   "TIPOESTOQUE VARCHAR1 NN", "DOCTOORIGEM VARCHAR10 NN", "COMPDOCTOORIGEM VARCHAR10 NN",
                   "TIPODOCTOORIGEM VARCHAR2 NN", "ID_ITEMORIGEM INTEIRO NN =0", "QUANTIDADE NUMERICO =0"});
  PRechaveia(m, QStringLiteral("PEDIDOIDEVOLUCAO"), QStringLiteral("PK_PEDIDOIDEVOLUCAO"),
             QStringLiteral("CODEMPRESA,TIPOPEDIDO,CODPEDIDO,CODPROD,CODGRADE,SEQUENCIA,ID_ITEM,CODESTOQUE,"
                            "TIPOESTOQUE,DOCTOORIGEM,COMPDOCTOORIGEM,TIPODOCTOORIGEM,ID_ITEMORIGEM"));
  AtualizaItensDevolucaoVenda(m);
  // Tables of modules a database may not have.
  if (m.FVerificaExiste({}, QStringLiteral("ESPELHOPEDIDOC"), tvTabela))
    PGaranteColunas(m, "ESPELHOPEDIDOC", {"CODCLIENTE VARCHAR8"});
  if (m.FVerificaExiste({}, QStringLiteral("VENDPDV"), tvTabela)) PGaranteColunas(m, "VENDPDV", {"IDSEQKIT INTEIRO =0"});
  if (m.FVerificaExiste({}, QStringLiteral("CFESATI"), tvTabela)) PGaranteColunas(m, "CFESATI", {"IDSEQKIT INTEIRO =0"});
  PMigraKitPadrao(m);
  AtualizaItensDevolucaoCompra(m);
}

void PRegistraPassosRefactory2009(TRegistroPassosAnteriores& r)
{
  r.adiciona({TMomentoPasso::Passos, 150, QString::fromUtf8(FListaAnterior()[149].nome), true,
              pAtualizaScriptPrjRefactory2009, QStringLiteral("Script PRJ Refactory 20.09")});
}
