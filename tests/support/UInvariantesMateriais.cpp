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

} // namespace

QList<TViolacao> violacoesMateriais(TConexaoBanco* conexao)
{
  QList<TViolacao> r;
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
