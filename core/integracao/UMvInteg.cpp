#include "core/integracao/UMvInteg.h"
#include "core/base/UConversao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QDateTime>

const QString kSqlInsereMvInteg = QStringLiteral(
  "insert into MVINTEG (DT_MOVIMENTO, ACAO, TABELA, ALIAS, CHAVE, CAMPO1, CAMPO2, CAMPO3, CAMPO4) "
  "values (:Data, :Acao, :Tabela, :Alias, :Chave, :Campo1, :Campo2, :Campo3, :Campo4)");

namespace {

constexpr int kTamanhoSlot = 250;

const QString kFimMensagem = QStringLiteral("\rNão será gerada a integração para este movimento.\r"
                                            "Entre em contado com o suporte.");

// The digits of a value with four implied decimals, in 16 characters.
QString realMvInteg(double valor)
{
  QString texto = QString::number(qAbs(valor), 'f', 4);
  texto.remove(QLatin1Char('.'));
  if (valor < 0 && qAbs(valor) >= 0.00005) texto.prepend(QLatin1Char('-'));
  if (texto.size() > 16) return texto.right(16);
  return texto.rightJustified(16, QLatin1Char('0'));
}

bool ignorado(TConsulta& origem, int campo)
{
  return origem.Fields(campo).DataType() == TTipoCampo::ftMemo;
}

void verificaOrigem(const QString& chave, const QString& acao, TConsulta& origem, const QString& componente,
                    const QString& nomeOrigem)
{
  if (acao.toUpper() != QLatin1String("E") && origem.IsEmpty())
    throw EErro(componente + nomeOrigem + QStringLiteral(" está vazio!") + kFimMensagem);
  if (!FChaveMvIntegValida(chave))
    throw EErro(QStringLiteral("Componente ") + nomeOrigem + QStringLiteral(":\rChave inválida para o MvInteg\r") + chave
                + kFimMensagem);
}

[[noreturn]] void recusaExcesso(const QString& tabela, const QString& chave)
{
  throw EErro(QStringLiteral("O registro da tabela ") + tabela.toUpper() + QStringLiteral(" (chave ") + chave
              + QStringLiteral(") não cabe nos campos da integração.") + kFimMensagem);
}

QString nomeBanco(TConsulta& origem)
{
  return origem.conexao() ? origem.conexao()->objectName().toUpper() : QString();
}

bool nomeia(TConsulta& insercao, const QString& parametro)
{
  return insercao.SQL().Text().toUpper().contains(parametro) && insercao.Params().FindParam(parametro);
}

// Binds what every form binds.
void vinculaComum(TConsulta& insercao, const QDateTime& data, const QString& acao, const QString& tabela,
                  const QString& alias, const QString& chave, const TSlotsMvInteg& partes)
{
  insercao.ParamByName(QStringLiteral("Data")).setAsDateTime(data);
  insercao.ParamByName(QStringLiteral("Acao")).setAsString(acao.toUpper());
  insercao.ParamByName(QStringLiteral("Tabela")).setAsString(tabela.toUpper());
  insercao.ParamByName(QStringLiteral("Alias")).setAsString(alias);
  insercao.ParamByName(QStringLiteral("Chave")).setAsString(chave);
  for (int i = 0; i < 4; ++i) insercao.ParamByName(QStringLiteral("Campo%1").arg(i + 1)).setAsString(partes.campos[i]);
}

} // namespace

QString FValorMvInteg(TConsulta& origem, int campo, bool inteiroComoReal)
{
  TCampo& f = origem.Fields(campo);
  if (origem.IsEmpty() || f.IsNull()) return {};
  switch (f.DataType()) {
  case TTipoCampo::ftFloat: return realMvInteg(f.AsFloat());
  case TTipoCampo::ftInteger: return inteiroComoReal ? realMvInteg(f.AsFloat()) : f.AsString();
  case TTipoCampo::ftBoolean: return f.AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
  default: return f.AsString().left(kTamanhoSlot);
  }
}

TSlotsMvInteg FSerializaMvInteg(TConsulta& origem, int quantidade, bool inteiroComoReal, bool comExcedente)
{
  TSlotsMvInteg r;
  r.campos = QStringList(quantidade, QString());
  int usados = 0;
  QString peca;
  // Moves the piece to the next free slot; false when there is none.
  const auto move = [&](bool comSeparador) {
    if (usados >= quantidade) return false;
    const QString conteudo = (comSeparador && usados > 0 ? QStringLiteral("#") : QString()) + peca;
    if (conteudo.size() > kTamanhoSlot) r.coube = false; // never cut: refused instead
    r.campos[usados++] = conteudo.left(kTamanhoSlot);
    peca.clear();
    return true;
  };

  for (int i = 0; i < origem.FieldCount(); ++i) {
    if (ignorado(origem, i)) continue;
    const QString valor = QLatin1Char('"') + FValorMvInteg(origem, i, inteiroComoReal) + QLatin1Char('"');
    if (!peca.isEmpty() && (peca.size() >= kTamanhoSlot || peca.size() + valor.size() >= 247)) {
      if (!move(true) && !comExcedente) r.coube = false;
    }
    peca = peca.isEmpty() ? valor : peca + QLatin1Char('#') + valor;
  }
  if (!peca.isEmpty() && !move(false)) {
    if (comExcedente) r.excedente = peca;
    else r.coube = false;
  }
  return r;
}

bool FChaveMvIntegValida(const QString& chave)
{
  const QStringList partes = chave.split(QLatin1Char(';'));
  for (int i = 0; i + 1 < partes.size(); ++i)
    if (partes[i].trimmed().isEmpty()) return false;
  return true;
}

bool PGravaMvIntegQuery(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                        const QString& nomeOrigem, TConsulta& insercao)
{
  verificaOrigem(chave, acao, origem, QStringLiteral("O componente TQuery "), nomeOrigem);
  const TSlotsMvInteg partes = FSerializaMvInteg(origem, 5, true, true);
  const bool campo5 = nomeia(insercao, QStringLiteral("CAMPO5"));
  const bool campo6 = nomeia(insercao, QStringLiteral("CAMPO6"));
  if (!partes.coube || (!partes.campos[4].isEmpty() && !campo5) || (!partes.excedente.isEmpty() && !campo6))
    recusaExcesso(tabela, chave);
  vinculaComum(insercao, QDateTime::currentDateTime(), acao, tabela, nomeBanco(origem), chave, partes);
  if (campo5) insercao.ParamByName(QStringLiteral("Campo5")).setAsString(partes.campos[4]);
  if (campo6) insercao.ParamByName(QStringLiteral("Campo6")).setAsBlob(partes.excedente.toUtf8());
  insercao.ExecSQL();
  return true;
}

bool PGravaMvIntegSql(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                      const QString& nomeOrigem, TConsulta& insercao)
{
  verificaOrigem(chave, acao, origem, QStringLiteral("O componente TConsulta "), nomeOrigem);
  const TSlotsMvInteg partes = FSerializaMvInteg(origem, 5, false, false);
  const bool campo5 = nomeia(insercao, QStringLiteral("CAMPO5"));
  if (!partes.coube || (!partes.campos[4].isEmpty() && !campo5)) recusaExcesso(tabela, chave);
  vinculaComum(insercao, QDate::currentDate().startOfDay(), acao, tabela, QStringLiteral("DBORVALIS"), chave, partes);
  if (campo5) insercao.ParamByName(QStringLiteral("Campo5")).setAsString(partes.campos[4]);
  insercao.ExecSQL();
  return true;
}

bool PGravaMvInteg(const QString& tabela, const QString& chave, const QString& acao, TConsulta& origem,
                   const QString& nomeOrigem, TConexaoBanco* conexao)
{
  verificaOrigem(chave, acao, origem, QStringLiteral("O componente TTable "), nomeOrigem);
  const TSlotsMvInteg partes = FSerializaMvInteg(origem, 3, true, false);
  if (!partes.coube) recusaExcesso(tabela, chave);
  const QDate movimento =
    DataMovAtual.trimmed().isEmpty() ? QDate::currentDate() : conv::textoParaDataHora(DataMovAtual).date();
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("insert into MVINTEG (Dt_Movimento, Chave, Acao, Alias, Tabela, Campo1, Campo2, Campo3) "
                          "values (:Dt_Movimento, :Chave, :Acao, :Alias, :Tabela, :Campo1, :Campo2, :Campo3)"));
  q.ParamByName(QStringLiteral("Dt_Movimento")).setAsDateTime(movimento.startOfDay());
  q.ParamByName(QStringLiteral("Chave")).setAsString(chave);
  q.ParamByName(QStringLiteral("Acao")).setAsString(acao.toUpper());
  q.ParamByName(QStringLiteral("Alias")).setAsString(nomeBanco(origem));
  q.ParamByName(QStringLiteral("Tabela")).setAsString(tabela.toUpper());
  for (int i = 0; i < 3; ++i) q.ParamByName(QStringLiteral("Campo%1").arg(i + 1)).setAsString(partes.campos[i]);
  q.ExecSQL();
  return true;
}
