/*
 * Judges a vehicle plate in two layers: FMotivoRecusa applies the rules and returns a reason, and
 * FPlacaValida turns that reason into a message box and a bool. Code that must not open a window
 * can call the static layer directly.
 */
#include "parties/transportadoras/UValidaPlacaVeiculo.h"
#include "core/base/UExcecao.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <exception>

namespace {
const QString kPlacaTamanho = QStringLiteral("O padrão são 7 dígitos para Placa de Veículo.");
const QString kPlacaIncompativel = QStringLiteral("Placa de veículo incompatível com o padrão da legislação.");
} // namespace

TValidaPlacaVeiculo::TValidaPlacaVeiculo(QString placa) : m_placa(std::move(placa)) {}

QString TValidaPlacaVeiculo::FQuantidadeDigitos(const QString& texto)
{
  int n = 0;
  for (const QChar c : texto)
    if (c >= u'0' && c <= u'9') ++n;
  return QString::number(n);
}

bool TValidaPlacaVeiculo::FPrefixoSemLetras(const QString& texto)
{
  // A text shorter than three characters also gives true, since fewer than three letters can be
  // left.
  return FSomenteLetras(texto.left(3)).size() < 3;
}

bool TValidaPlacaVeiculo::FTerminaComDigito(const QString& texto)
{
  // The size test must come first, because at(6) needs seven characters.
  return texto.size() >= 7 && QStringLiteral("0123456789").contains(texto.at(6));
}

QString TValidaPlacaVeiculo::FMotivoRecusa(const QString& texto)
{
  const QString placa = texto.trimmed();
  if (placa.isEmpty()) return {};
  if (placa.size() != 7) return kPlacaTamanho;
  if (FPrefixoSemLetras(placa)) return kPlacaIncompativel;
  // "ABC1234" has four digits and passes at once; "ABC1D23" has three and passes because it ends
  // in a digit; "ABC123D" also has three but is refused.
  const int digitos = FQuantidadeDigitos(placa).toInt();
  if (digitos == 4) return {};
  if (digitos < 4 && FTerminaComDigito(placa)) return {};
  return kPlacaIncompativel;
}

bool TValidaPlacaVeiculo::FPlacaValida(const QString& texto) const
{
  QString motivo;
  try {
    motivo = FMotivoRecusa(texto);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao realizar a validação da Placa do Veículo.\r") + e.mensagem());
  } catch (const std::exception& e) {
    throw EErro(QStringLiteral("Erro ao realizar a validação da Placa do Veículo.\r") + QString::fromLocal8Bit(e.what()));
  }
  if (motivo.isEmpty()) return true;
  TMessageUtil::FInformacao(motivo);
  return false;
}
