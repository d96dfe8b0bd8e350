#include "UCertificadoDigital.h"

#include "core/base/UExcecao.h"
#include "core/base/UWin1252.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"
#include "params/UParametrosBO.h"
#include "params/UParanfe.h"

#include <QFile>
#include <QStringList>
#include <atomic>

namespace certificadodigital {

std::atomic<bool>& falhaA3()
{
  static std::atomic<bool> falhou{false};
  return falhou;
}

// The character of a Windows-1252 code.
QString c1252(std::initializer_list<uchar> bytes)
{
  QString s;
  for (uchar b : bytes) s += win1252::caractere(b);
  return s;
}

struct TTroca {
  QString de, para;
};

const std::vector<TTroca>& trocas()
{
  static const std::vector<TTroca> tabela = [] {
    const QString a = QStringLiteral("a"), e = QStringLiteral("e"), o = QStringLiteral("o"), branco = QStringLiteral(" ");
    return std::vector<TTroca>{
      {c1252({0xE7}), QStringLiteral("c")}, {c1252({0xE0}), a}, {c1252({0xE1}), a}, {c1252({0xF3}), o},
      {c1252({0xE3}), a}, {c1252({0xEA}), e}, {c1252({0xF4}), o},
      {c1252({0xA7}), branco}, {QStringLiteral("$"), branco}, {QStringLiteral("@"), branco}, {c1252({0xA3}), branco},
      {c1252({0xFC}), QStringLiteral("u")}, {QStringLiteral("#"), branco},
      {QStringLiteral("1") + c1252({0xAA}), QStringLiteral("1")}, {QStringLiteral("1") + c1252({0xBA}), QStringLiteral("1")},
      {QStringLiteral("  "), branco},
      {c1252({0xC3, 0xA1}), a}, {c1252({0xC3, 0x20}), a}, {c1252({0xC3, 0xA3}), a}, {c1252({0xC3, 0xA2}), a},
      {c1252({0xC3, 0xA9}), c1252({0xE9})}, {c1252({0xC3, 0xAA}), e}, {c1252({0xC3, 0xAD}), e},
      {c1252({0xC3, 0xB3}), QStringLiteral("i")}, {c1252({0xC3, 0xB4}), o}, {c1252({0xC3, 0xB5}), o},
      {c1252({0xC3, 0xBA}), c1252({0xFA})}, {c1252({0xC3, 0xA7}), QStringLiteral("u")},
      {c1252({0xC3, 0x81}), QStringLiteral("c")}, {c1252({0xC3, 0x3F}), QStringLiteral("A")},
      {c1252({0xC3, 0x8D}), QStringLiteral("E")},
      {c1252({0xC6}), c1252({0xE3})}, {c1252({0x93}), c1252({0xF4})}, {c1252({0x87}), c1252({0xE7})},
      {c1252({0xC3, 0xBC}), c1252({0xFC})},
      {QStringLiteral("usu") + c1252({0xA0}) + QStringLiteral("rio"), QStringLiteral("usuário")},
    };
  }();
  return tabela;
}

} // namespace certificadodigital

// ---- TNfecertDao ----

std::unique_ptr<TNfecert> TNfecertDao::FBuscar(const QString& sql, const QString& codEmpresa, const QString& serialHD)
{
  TConsulta q(FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(codEmpresa);
  if (!serialHD.isNull()) q.ParamByName(QStringLiteral("PSERIALHD")).setAsString(serialHD);
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto c = std::make_unique<TNfecert>();
  c->Codempresa = q.FieldByName(QStringLiteral("CODEMPRESA")).AsString();
  c->Textocertificado = q.FieldByName(QStringLiteral("TEXTOCERTIFICADO")).AsString();
  c->SerialHD = q.FieldByName(QStringLiteral("SERIALHD")).AsString();
  c->CertificadoA3 = q.FieldByName(QStringLiteral("CERTIFICADOA3")).AsString();
  // An older database has no certificate serial column.
  if (auto* serie = q.FindField(QStringLiteral("SERIECERTIFICADO"))) c->SerieCertificado = serie->AsString();
  return c;
}

std::unique_ptr<TNfecert> TNfecertDao::FBuscarPorSerial(const QString& codEmpresa, const QString& serialHD)
{
  return FBuscar(QStringLiteral("Select * From Nfecert Where CODEMPRESA = :PCODEMPRESA And SERIALHD = :PSERIALHD"),
                 codEmpresa, serialHD.isNull() ? QStringLiteral("") : serialHD);
}

std::unique_ptr<TNfecert> TNfecertDao::FBuscarPorEmpresa(const QString& codEmpresa)
{
  return FBuscar(QStringLiteral("Select * From Nfecert  WHERE CODEMPRESA = :PCODEMPRESA "), codEmpresa, QString());
}

// ---- TCertificadoDigitalBO ----

TCertificadoDigitalBO* TCertificadoDigitalBO::getInstancia(TConexaoBanco* conexao)
{
  static TCertificadoDigitalBO bo;
  if (conexao) bo.FConexao = conexao;
  else if (!bo.FConexao) bo.FConexao = TConexao::get()->getConexao();
  return &bo;
}

std::unique_ptr<TNfecert> TCertificadoDigitalBO::FBuscarCertificado(const QString& codEmpresa, const QString& serialHD)
{
  if (codEmpresa.isEmpty()) return nullptr;
  try {
    TNfecertDao dao(FConexao);
    auto c = dao.FBuscarPorSerial(codEmpresa, serialHD);
    return c ? std::move(c) : dao.FBuscarPorEmpresa(codEmpresa);
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Falha ao buscar os dados do certificado digital.\r") + e.mensagem());
  }
}

bool TCertificadoDigitalBO::FCertificadoA3(const QString& codEmpresa, const QString& serialHD)
{
  if (codEmpresa.isEmpty()) return false;
  try {
    // The row of branch and serial, or failing that the branch's, read here:
    // a failure is told under this check's own words alone.
    TNfecertDao dao(FConexao);
    auto c = dao.FBuscarPorSerial(codEmpresa, serialHD);
    if (!c) c = dao.FBuscarPorEmpresa(codEmpresa);
    return c && c->CertificadoA3 == QLatin1String("S");
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Não foi possível verificar tipo do certificado digital.\r") + e.mensagem());
  }
}

bool FFalhaCertificadoA3() { return certificadodigital::falhaA3().load(); }
void PDefineFalhaCertificadoA3(bool falhou) { certificadodigital::falhaA3().store(falhou); }

// ---- TTrataRetornoCertificadoA3 ----

TTrataRetornoCertificadoA3::TTrataRetornoCertificadoA3(TConexaoBanco* conexao, const QString& arquivo,
                                                       const QString& codEmpresa)
  : FConexao(conexao), FArquivo(arquivo), FCodEmpresa(codEmpresa)
{
  if (!FArquivo.endsWith(QLatin1String(".txt"))) FArquivo += QLatin1String(".txt");
}

QString TTrataRetornoCertificadoA3::FMensagemErro(int tipo)
{
  switch (tipo) {
  case tpCancelado: return QStringLiteral("A operação foi cancelada pelo usuário.");
  case tpNaoEncontrado:
    return QStringLiteral("Certificado digital não encontrado!\rVerifique se o certificado digital A3 está conectado.");
  case tpFalhaAssinatura: return QStringLiteral("Erro ao assinar XML.\rVerifique se o certificado digital A3 está conectado.");
  default: return QString();
  }
}

int TTrataRetornoCertificadoA3::FErroCertificadoA3(const QString& texto)
{
  for (int tipo : {tpNaoEncontrado, tpCancelado, tpFalhaAssinatura})
    if (texto == FMensagemErro(tipo)) return tipo;
  return tpNenhum;
}

QString TTrataRetornoCertificadoA3::FNormalizarTexto(const QString& texto)
{
  QString t = aparaTexto(texto);
  if (t.isEmpty()) return t;
  for (const auto& troca : certificadodigital::trocas()) t.replace(troca.de, troca.para);
  const qsizetype ion = t.indexOf(QLatin1String("ion: "));
  if (ion >= 0) t = aparaTexto(t.mid(t.indexOf(QLatin1String("ion:")) + 4));
  t.replace(QStringLiteral("Rejeicao"), QStringLiteral("Rejeição"));
  if (t.contains(QLatin1String("cancel"))) t = QStringLiteral("A operação foi cancelada.");
  return t;
}

QString TTrataRetornoCertificadoA3::FLinhaErroFatal(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QString texto = win1252::decodificar(f.readAll());
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const QStringList linhas = texto.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (linhas[i].contains(QLatin1String("Erro Fatal")))
      return QStringLiteral("-") + (i + 1 < linhas.size() ? linhas[i + 1] : QString());
  return QString();
}

void TTrataRetornoCertificadoA3::FAvaliar(QString& mensagem)
{
  mensagem.clear();
  // Read afresh: the switch may have changed since the shared parameters were loaded.
  const auto paranfe = TParametrosBO::NovaInstancia(FConexao)->getParaNFe(FCodEmpresa);
  if (!paranfe || paranfe->GetCertificadoa3() != QLatin1String("S")) return;
  const QString linha = FLinhaErroFatal(FArquivo);
  if (linha.contains(QLatin1String("cancel"))) {
    mensagem = FMensagemErro(tpCancelado);
    return;
  }
  const QString normalizada = FNormalizarTexto(linha).toLower();
  // The flattening turns a well-written "não" into "nao": both spellings count.
  if (normalizada.contains(QStringLiteral("certificado digital não encontrado")) ||
      normalizada.contains(QLatin1String("certificado digital nao encontrado")) ||
      normalizada.contains(QLatin1String("not found"))) {
    mensagem = FMensagemErro(tpNaoEncontrado);
    return;
  }
  if (normalizada.contains(QLatin1String("falha na etapa de assinatura")) || normalizada.contains(QLatin1String("ssl"))) {
    PDefineFalhaCertificadoA3(true);
    mensagem = FMensagemErro(tpFalhaAssinatura);
  }
}
