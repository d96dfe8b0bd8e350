#include "UInvariantesMateriais.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include <QHash>
#include <QSet>
#include <cmath>

namespace teste {

namespace {

bool ivm_igual(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

struct TFimCadeia {
  double estoque = 0;
  double media = 0;
  int grades = 0;
};

// One violation per row the statement finds, its columns as "NAME=value".
void ivm_viola(TConexaoBanco* conexao, QList<TViolacao>& r, const QString& regra, const QString& sql)
{
  TConsulta q(conexao);
  q.setSQL(sql);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    QStringList pares;
    for (int i = 0; i < q.FieldCount(); ++i) pares << q.Fields(i).FieldName() + '=' + q.Fields(i).AsString().trimmed();
    r << TViolacao{regra, pares.join(QStringLiteral(", "))};
  }
}

// The material lots: with lot control on, an entry document's register rows
// (LOTESMAT, type "01") mirror its "01" lot movements (MVLOTESMAT), one for
// one with the same quantity; and a lot's withdrawn quantity (QTDEBAIXADA
// over its register rows) is what its write-offs (LOTEMOVBAIXAMAT) add up
// to, while they do not exceed what came in.
void ivm_lotes(TConexaoBanco* conexao, QList<TViolacao>& r)
{
  for (const char* t : {"LOTESMAT", "MVLOTESMAT", "LOTEMOVBAIXAMAT", "PARAFAT"})
    if (!FExisteTabela(conexao, QLatin1String(t))) return;
  TConsulta p(conexao);
  p.setSQL(QStringLiteral("SELECT FIRST 1 CONTROLELOTE FROM PARAFAT"));
  p.Open();
  const bool controle = !p.IsEmpty() && p.Fields(0).AsString().trimmed() == QLatin1String("S");
  p.Close();
  const auto viola = [&](const QString& regra, const QString& sql) { ivm_viola(conexao, r, regra, sql); };
  if (controle) {
    viola(QStringLiteral("um lote de entrada de material (LOTESMAT) espelha um movimento \"01\" de MVLOTESMAT"),
          QStringLiteral("SELECT L.CODEMPRESA, L.DOCUMENTO, L.CODMAT, L.CODLOTE, L.QUANTIDADE FROM LOTESMAT L"
                         " WHERE L.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM MVLOTESMAT M WHERE M.TIPOMOV = '01'"
                         " AND M.CODEMPRESA = L.CODEMPRESA AND M.DOCUMENTO = L.DOCUMENTO AND M.CODMAT = L.CODMAT"
                         " AND M.CODLOTE = L.CODLOTE AND M.CODFORNEC = L.CODFORNEC"
                         " AND ABS(COALESCE(M.QUANTIDADE, 0) - COALESCE(L.QUANTIDADE, 0)) < 0.000001)"));
    viola(QStringLiteral("um movimento \"01\" de lote de material tem seu lote em LOTESMAT"),
          QStringLiteral("SELECT M.CODEMPRESA, M.DOCUMENTO, M.CODMAT, M.CODLOTE, M.QUANTIDADE FROM MVLOTESMAT M"
                         " WHERE M.TIPOMOV = '01' AND NOT EXISTS (SELECT 1 FROM LOTESMAT L WHERE L.TIPOMOV = '01'"
                         " AND M.CODEMPRESA = L.CODEMPRESA AND M.DOCUMENTO = L.DOCUMENTO AND M.CODMAT = L.CODMAT"
                         " AND M.CODLOTE = L.CODLOTE AND M.CODFORNEC = L.CODFORNEC)"));
  }
  viola(QStringLiteral("QTDEBAIXADA de um lote de material soma as suas baixas"),
        QStringLiteral("SELECT L.CODEMPRESA, L.CODMAT, L.CODLOTE, SUM(COALESCE(L.QTDEBAIXADA, 0)) AS BAIXADA,"
                       " (SELECT SUM(COALESCE(B.QUANTIDADE, 0)) FROM LOTEMOVBAIXAMAT B WHERE B.CODEMPRESA = L.CODEMPRESA"
                       " AND B.CODMAT = L.CODMAT AND B.CODLOTE = L.CODLOTE) AS BAIXAS"
                       " FROM LOTESMAT L GROUP BY L.CODEMPRESA, L.CODMAT, L.CODLOTE"
                       " HAVING COALESCE((SELECT SUM(COALESCE(B.QUANTIDADE, 0)) FROM LOTEMOVBAIXAMAT B"
                       " WHERE B.CODEMPRESA = L.CODEMPRESA AND B.CODMAT = L.CODMAT AND B.CODLOTE = L.CODLOTE), 0)"
                       " <= SUM(COALESCE(L.QUANTIDADE, 0)) + 0.000001"
                       " AND ABS(SUM(COALESCE(L.QTDEBAIXADA, 0)) - COALESCE((SELECT SUM(COALESCE(B.QUANTIDADE, 0))"
                       " FROM LOTEMOVBAIXAMAT B WHERE B.CODEMPRESA = L.CODEMPRESA AND B.CODMAT = L.CODMAT"
                       " AND B.CODLOTE = L.CODLOTE), 0)) > 0.000001"));
}

// The items of the entries of materials: each item of a stock-moving entry
// (its operation's ATUALEST "S", a registered material) has purchase-entry
// movements ("01") of its quantity in the output unit, in the material's
// stock branch; and an entry's "01" movement has its item.
void ivm_itensEntrada(TConexaoBanco* conexao, QList<TViolacao>& r)
{
  for (const char* t : {"NFENTRIMAT", "NFENTRCMAT", "CDOPERC", "MATERIAIS", "MVGERALMAT"})
    if (!FExisteTabela(conexao, QLatin1String(t))) return;
  const auto viola = [&](const QString& regra, const QString& sql) { ivm_viola(conexao, r, regra, sql); };
  const QString filialEstoque = QStringLiteral(
    "COALESCE((SELECT NULLIF(TRIM(MA.EMPESTOQUE), '') FROM MATERIAIS MA WHERE MA.CODMAT = I.CODMAT), I.CODEMPRESA)");
  viola(QStringLiteral("um item de entrada que move estoque tem o seu movimento \"01\" de QTDUNIDSAIDA"),
        QStringLiteral("SELECT I.CODEMPRESA, I.NUMERONF, I.CODFORNEC, I.CODMAT, I.QTDUNIDSAIDA FROM NFENTRIMAT I"
                       " JOIN NFENTRCMAT C ON C.CODEMPRESA = I.CODEMPRESA AND C.NUMERONF = I.NUMERONF"
                       " AND C.CODFORNEC = I.CODFORNEC JOIN CDOPERC O ON O.CODOPER = C.CODOPER"
                       " WHERE O.ATUALEST = 'S' AND I.CODMAT NOT STARTING WITH 'M'"
                       " AND ABS(COALESCE(I.QTDUNIDSAIDA, 0) - COALESCE((SELECT SUM(M.QUANTIDADE) FROM MVGERALMAT M"
                       " WHERE M.CODEMPRESA = ") + filialEstoque +
          QStringLiteral(" AND M.CODMAT = I.CODMAT AND M.TIPOMOV = '01' AND M.TIPOAGENTE = 'F'"
                         " AND M.CODIGOAGENTE = I.CODFORNEC AND M.DOCUMENTO = I.NUMERONF), 0)) > 0.000001"));
  viola(QStringLiteral("um movimento \"01\" de uma entrada de materiais tem o seu item"),
        QStringLiteral("SELECT M.CODEMPRESA, M.CODMAT, M.DOCUMENTO, M.CODIGOAGENTE, M.QUANTIDADE FROM MVGERALMAT M"
                       " WHERE M.TIPOMOV = '01' AND M.TIPOAGENTE = 'F' AND EXISTS (SELECT 1 FROM NFENTRCMAT C"
                       " WHERE C.NUMERONF = M.DOCUMENTO AND C.CODFORNEC = M.CODIGOAGENTE) AND NOT EXISTS"
                       " (SELECT 1 FROM NFENTRIMAT I WHERE I.NUMERONF = M.DOCUMENTO AND I.CODFORNEC = M.CODIGOAGENTE"
                       " AND I.CODMAT = M.CODMAT AND M.CODEMPRESA = ") + filialEstoque + QStringLiteral(")"));
}

} // namespace

QList<TViolacao> violacoesMateriais(TConexaoBanco* conexao)
{
  QList<TViolacao> r;
  ivm_lotes(conexao, r);
  ivm_itensEntrada(conexao, r);
  if (FExisteTabela(conexao, QStringLiteral("RELMATERIAISFORNEC")))
    ivm_viola(conexao, r, QStringLiteral("Um material tem no máximo um fornecedor principal"),
              QStringLiteral("SELECT CODMAT, COUNT(*) PRINCIPAIS FROM RELMATERIAISFORNEC WHERE PRINCIPAL = 'S' "
                             "GROUP BY CODMAT HAVING COUNT(*) > 1"));
  if (!FExisteTabela(conexao, QStringLiteral("MVGERALMAT")) || !FExisteTabela(conexao, QStringLiteral("COMPMATERIAL")) ||
      !FExisteCampo(conexao, QStringLiteral("MVGERALMAT"), QStringLiteral("ESTOQANT")))
    return r;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, SEQUENCIA, TIPOMOV, DOCUMENTO,"
                          " COALESCE(QUANTIDADE, 0), COALESCE(PRECOCUSTO, 0), COALESCE(ESTOQANT, 0),"
                          " COALESCE(PRECMEDANT, 0), COALESCE(PRECOMEDIO, 0)"
                          " FROM MVGERALMAT ORDER BY CODEMPRESA, CODMAT, CODGRADE, DT_MOVIMENTO, SEQUENCIA"));
  q.Open();
  QString cadeia;
  double estoque = 0, custo = 0, media = 0;
  QHash<QString, TFimCadeia> fins; // branch + material
  for (; !q.Eof(); q.Next()) {
    const QString emp = q.Fields(0).AsString().trimmed(), mat = q.Fields(1).AsString().trimmed(),
                  grade = q.Fields(2).AsString().trimmed();
    const QString chave = emp + '|' + mat + '|' + grade;
    if (chave != cadeia) {
      cadeia = chave;
      estoque = custo = media = 0;
      ++fins[emp + '|' + mat].grades;
    }
    const QString tipo = q.Fields(5).AsString().trimmed();
    const double quant = q.Fields(7).AsFloat(), custoLinha = q.Fields(8).AsFloat();
    const QString linha = QStringLiteral("CODEMPRESA=%1, CODMAT=%2, CODGRADE=%3, DT_MOVIMENTO=%4, SEQUENCIA=%5, "
                                         "TIPOMOV=%6, DOCUMENTO=%7")
                            .arg(emp, mat, grade, q.Fields(3).AsDateTime().date().toString(Qt::ISODate),
                                 q.Fields(4).AsString(), tipo, q.Fields(6).AsString().trimmed());
    if (!ivm_igual(q.Fields(9).AsFloat(), estoque))
      r << TViolacao{QStringLiteral("ESTOQANT de um movimento de material é o estoque acumulado"),
                     linha + QStringLiteral(", ESTOQANT=%1, esperado=%2").arg(q.Fields(9).AsFloat()).arg(estoque)};
    if (!ivm_igual(q.Fields(10).AsFloat(), media))
      r << TViolacao{QStringLiteral("PRECMEDANT de um movimento de material é a média acumulada"),
                     linha + QStringLiteral(", PRECMEDANT=%1, esperado=%2").arg(q.Fields(10).AsFloat()).arg(media)};
    double custoNovo = custo, mediaNova = media < 0 ? 0 : media;
    if (tipo == QLatin1String("01")) {
      custoNovo = custoLinha;
      if (estoque > 0 && quant > 0) mediaNova = (estoque * media + quant * custoLinha) / (estoque + quant);
      else if (estoque + quant > 0) mediaNova = custoLinha;
      else mediaNova = 0;
    } else if (!ivm_igual(custoLinha, custo)) {
      r << TViolacao{QStringLiteral("PRECOCUSTO de um movimento de material que não é entrada é o do anterior"),
                     linha + QStringLiteral(", PRECOCUSTO=%1, esperado=%2").arg(custoLinha).arg(custo)};
    }
    if (!ivm_igual(q.Fields(11).AsFloat(), mediaNova))
      r << TViolacao{QStringLiteral("PRECOMEDIO de um movimento de material é a média refeita"),
                     linha + QStringLiteral(", PRECOMEDIO=%1, esperado=%2").arg(q.Fields(11).AsFloat()).arg(mediaNova)};
    estoque += tipo <= QLatin1String("50") ? quant : -quant;
    custo = custoNovo;
    media = mediaNova;
    TFimCadeia& fim = fins[emp + '|' + mat];
    fim.estoque = estoque;
    fim.media = media;
  }
  q.Close();

  TConsulta c(conexao);
  c.setSQL(QStringLiteral("SELECT CODEMPRESA, CODMAT, COALESCE(ESTOQUE, 0), COALESCE(PRECOMEDIO, 0) FROM COMPMATERIAL"));
  c.Open();
  for (; !c.Eof(); c.Next()) {
    const QString emp = c.Fields(0).AsString().trimmed(), mat = c.Fields(1).AsString().trimmed();
    const TFimCadeia fim = fins.value(emp + '|' + mat);
    if (fim.grades > 1) continue;
    const QString linha = QStringLiteral("CODEMPRESA=%1, CODMAT=%2, ESTOQUE=%3, PRECOMEDIO=%4")
                            .arg(emp, mat)
                            .arg(c.Fields(2).AsFloat())
                            .arg(c.Fields(3).AsFloat());
    if (!ivm_igual(c.Fields(2).AsFloat(), fim.estoque))
      r << TViolacao{QStringLiteral("estoque de COMPMATERIAL é a soma dos movimentos do material"),
                     linha + QStringLiteral(", esperado=%1").arg(fim.estoque)};
    if (!ivm_igual(c.Fields(3).AsFloat(), fim.media))
      r << TViolacao{QStringLiteral("PRECOMEDIO de COMPMATERIAL é a média do último movimento"),
                     linha + QStringLiteral(", esperado=%1").arg(fim.media)};
  }
  return r;
}

} // namespace teste
