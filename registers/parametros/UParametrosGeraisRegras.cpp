/*
 * Stateless conversions and checks that take plain values and return plain values, touching no
 * widget or table. The paired functions map a stored setting to its on-screen choice and back,
 * though unusual stored values come back normalised: a "2" read by FBloqueiaCpfCgc is written as
 * "0".
 */
#include "registers/parametros/UParametrosGeraisRegras.h"

namespace ParametrosGerais {

bool FBloqueiaCpfCgc(const QString& armazenado)
{
  const QString v = armazenado.trimmed();
  return v.isEmpty() || v == QLatin1String("0") || v == QLatin1String("2");
}

QString FValorBloqueiaCpfCgc(bool bloqueia)
{
  return bloqueia ? QStringLiteral("0") : QStringLiteral("1");
}

int FPosicaoLeitor(const QString& modelo)
{
  if (modelo.trimmed().isEmpty()) return 0;
  // A stored "2" gives position 3, and FModeloLeitor(3) gives "2" again. Negative or non-numeric
  // text falls to 0, which saves back as empty.
  bool ok = false;
  const int n = modelo.trimmed().toInt(&ok);
  return ok && n >= 0 ? n + 1 : 0;
}

QString FModeloLeitor(int posicao)
{
  return posicao <= 0 ? QString() : QString::number(posicao - 1);
}

QDate FDataJuncao(const QString& legenda)
{
  const int p = legenda.indexOf(QLatin1String(": "));
  if (p < 0) return FDataZero();
  const QString texto = legenda.mid(p + 2, 10).trimmed();
  if (texto.isEmpty()) return FDataZero();
  const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? d : FDataZero();
}

TDecisaoSenha FDecideSenha(const QString& armazenada, const QString& digitada, const QString& confirmacao,
                           const QString& mensagemVazia)
{
  TDecisaoSenha r;
  // The confirmation is ignored here, even if filled in.
  if (digitada.isEmpty()) {
    if (armazenada.isEmpty()) {
      r.acao = TDecisaoSenha::Recusar;
      r.mensagem = mensagemVazia;
    }
    return r;
  }
  // Retyping the stored password keeps it before the confirmation is compared, so that field may
  // be blank.
  if (digitada == armazenada) return r;
  if (confirmacao != digitada) {
    r.acao = TDecisaoSenha::Recusar;
    r.mensagem = QStringLiteral("Senhas incompatíveis ! A sua senha não será gravada nesta condição !");
    r.limparCampos = true;
    return r;
  }
  r.acao = TDecisaoSenha::Gravar;
  return r;
}

QString FErroDiasComplemento(int dias)
{
  if (dias < 1) return QStringLiteral("Quantidade de dias não pode ser menor que 1.");
  if (dias > 120) return QStringLiteral("Quantidade de dias não pode ser maior que 120.");
  return {};
}

} // namespace ParametrosGerais
