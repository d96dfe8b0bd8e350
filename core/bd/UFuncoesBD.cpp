#include "core/bd/UFuncoesBD.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"

QString TResult::AsString() const { return conv::paraTexto(m_valor); }

bool TResult::AsBoolean() const
{
  const QString s = AsString();
  return s == QLatin1String("S") || s == QLatin1String("1");
}

std::unique_ptr<TResult> TFuncoesBD::FBuscaValor(TConexaoBanco* conexao, const QString& tabela, const QStringList& tipos,
                                                 const QList<QVariant>& valores, const QStringList& campos,
                                                 const QString& campoResultado)
{
  if (tipos.size() != valores.size() || valores.size() != campos.size())
    throw EErro(QStringLiteral("Quantidade de parâmetros, valores e tipos devem ser iguais."));
  TConsulta q(conexao);
  QString sql = QStringLiteral("SELECT").leftJustified(16) + "    " + campoResultado + "\n" + QStringLiteral("FROM").leftJustified(16) +
                "    " + tabela + "\n";
  for (int i = 0; i < campos.size(); ++i)
    sql += (i == 0 ? "WHERE\n    " : "AND ") + campos[i] + " = :p" + campos[i] + "\n";
  q.setSQL(sql);
  for (int i = 0; i < campos.size(); ++i) {
    TParametro& p = q.ParamByName("p" + campos[i]);
    const QString t = tipos[i];
    if (t == QLatin1String("D")) p.setAsDateTime(conv::paraDataHora(valores[i]));
    else if (t == QLatin1String("F")) p.setAsFloat(conv::paraReal(valores[i]));
    else if (t == QLatin1String("I")) p.setAsInteger(conv::paraInteiro(valores[i]));
    else if (t == QLatin1String("S")) p.setAsString(conv::paraTexto(valores[i]));
  }
  q.Open();
  if (q.IsEmpty()) return std::make_unique<TResult>();
  return std::make_unique<TResult>(q.FieldByName(campoResultado).Value());
}

bool TFuncoesBD::FExisteRegistro(TConexaoBanco* conexao, const QString& tabela, const QStringList& tipos,
                                 const QList<QVariant>& valores, const QStringList& campos)
{
  if (campos.isEmpty()) throw EErro(QStringLiteral("Deve ser informado no mínimo um parâmetro."));
  return !FBuscaValor(conexao, tabela, tipos, valores, campos, campos.first())->IsNull();
}

qint64 TFuncoesBD::FValorGenerator(TConexaoBanco* conexao, const QString& generator, bool somenteLeitura)
{
  if (generator.trimmed().isEmpty()) throw EErro(QStringLiteral("Informe o nome do Genarator."));
  TConsulta q(conexao);
  q.setSQL("SELECT GEN_ID(" + generator + ", " + (somenteLeitura ? "0" : "1") + ") AS VALOR FROM RDB$DATABASE ");
  q.Open();
  return q.IsEmpty() ? 0 : q.FieldByName("VALOR").AsLargeInt();
}

bool TFuncoesBD::FExisteTabela(TConexaoBanco* conexao, const QString& tabela)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) AS QTDE FROM RDB$RELATIONS WHERE RDB$FLAGS = 1 AND RDB$RELATION_NAME = :TABELA"));
  q.ParamByName("TABELA").setAsString(tabela.toUpper());
  q.Open();
  return q.FieldByName("QTDE").AsInteger() > 0;
}

bool TFuncoesBD::FExisteCampo(TConexaoBanco* conexao, const QString& tabela, const QString& campo)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral(
    "SELECT COUNT(*) AS QTDE FROM Rdb$Relation_Fields WHERE Rdb$Relation_Name = :Tabela AND Rdb$Field_Name = :Campo"));
  q.ParamByName("Tabela").setAsString(tabela.toUpper());
  q.ParamByName("Campo").setAsString(campo.toUpper());
  q.Open();
  return q.FieldByName("QTDE").AsInteger() > 0;
}
