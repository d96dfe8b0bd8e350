#include "schema/UArquivosComplementares.h"

namespace {
struct TRegistroArquivosComplementares {
  std::function<void(TConexaoBanco*)> aposAtualizacao;
  std::function<void(TConexaoBanco*, const QString&)> arquivosNFSe;
};
TRegistroArquivosComplementares& registroArquivosComplementares()
{
  static TRegistroArquivosComplementares r;
  return r;
}
} // namespace

void TArquivosComplementares::setAposAtualizacao(std::function<void(TConexaoBanco*)> f)
{
  registroArquivosComplementares().aposAtualizacao = std::move(f);
}

void TArquivosComplementares::PAposAtualizacao(TConexaoBanco* conexao)
{
  if (registroArquivosComplementares().aposAtualizacao) registroArquivosComplementares().aposAtualizacao(conexao);
}

void TArquivosComplementares::setArquivosNFSe(std::function<void(TConexaoBanco*, const QString&)> f)
{
  registroArquivosComplementares().arquivosNFSe = std::move(f);
}

void TArquivosComplementares::PArquivosNFSe(TConexaoBanco* conexao, const QString& codEmpresa)
{
  if (registroArquivosComplementares().arquivosNFSe) registroArquivosComplementares().arquivosNFSe(conexao, codEmpresa);
}

void TArquivosComplementares::PLimpa() { registroArquivosComplementares() = {}; }
