#include "core/funcoes/UFuncoesGradeTexto.h"
#include "core/base/UIniArquivo.h"
#include "core/base/UPastaPrograma.h"
#include "core/funcoes/UTexto.h"
#include "core/mensagens/UMessageUtil.h"
#include <QTableWidget>

namespace {

// The characters that the XML files of the system may not carry.
bool proibidoXml(QChar c)
{
  switch (c.unicode()) {
  case 9: case 11: case '"': case '\'': case '<': case '>': case '|': return true;
  default: return false;
  }
}

} // namespace

int FLocalizaLinhaGrid(const QTableWidget* grade, int coluna, int linhaIgnorada, const QString& texto)
{
  if (!grade || aparaTexto(texto).isEmpty()) return -1;
  for (int linha = 0; linha < grade->rowCount(); ++linha) {
    if (linha == linhaIgnorada) continue;
    const QTableWidgetItem* item = grade->item(linha, coluna);
    if ((item ? item->text() : QString()) == texto) return linha;
  }
  return -1;
}

QString FPastaAlias(const QString& nomeAlias, int posicaoInicial)
{
  const TIniArquivo ini(FLocalizaArquivo(FPastaPrograma(), QStringLiteral("aliases.ini")));
  const QString parametros = ini.ReadSectionValues(nomeAlias).join(QStringLiteral("\r\n"));
  if (nomeAlias.isEmpty()) return {};
  const int posicaoAlias = parametros.toUpper().indexOf(nomeAlias.toUpper()) + 1;  // 0 when absent
  const int inicio = qMax(posicaoInicial, 1);
  const int quantidade = posicaoAlias - inicio;
  if (posicaoAlias == 0 || quantidade <= 0) return {};
  return aparaTexto(parametros.mid(inicio - 1, quantidade));
}

QString FMensagemCaracteresXml(const QString& texto, const QString& nomeCampo)
{
  QString encontrados;
  QString lista;
  for (const QChar c : texto) {
    if (!proibidoXml(c) || encontrados.contains(c)) continue;
    encontrados.append(c);
    if (!lista.isEmpty()) lista += QStringLiteral(", ");
    lista += QLatin1Char('"') + QString(c) + QLatin1Char('"');
  }
  if (encontrados.isEmpty()) return {};

  QString mensagem = QStringLiteral("No campo \"") + nomeCampo + QLatin1Char('"');
  if (lista.size() <= 4)
    mensagem += QStringLiteral(" o caractere ") + lista
              + QStringLiteral(" é considerado inválido para a geração de arquivos\r"
                               "XML, como a NF-e e a integração OFF-Line, por isso deve ser removido. ");
  else
    mensagem += QStringLiteral(" os caracteres ") + lista
              + QStringLiteral(" são considerados inválidos para a geração de arquivos \r"
                               "XML, como a NF-e e a integração OFF-Line, por isso devem ser removidos.");
  return mensagem;
}

bool FValidaCaracteresXml(const QString& texto, const QString& nomeCampo)
{
  const QString mensagem = FMensagemCaracteresXml(texto, nomeCampo);
  if (mensagem.isEmpty()) return false;
  TMessageUtil::FAlerta(mensagem);
  return true;
}
